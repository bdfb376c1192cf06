// Wrapper of the tween library's ease enumeration.
#include "engine/tween/TweenEase.h"
#include "lua/LuaEnum.h"

namespace bindings::wrap {

// Publishes the ease curves by name. Values are taken from the enumerators themselves and no
// numbers are written out, so reordering the C++ enumeration cannot put this table out of step. An
// enumerator added there stays unknown to scripts until it gets an entry here, and each string
// must be kept equal to its enumerator by hand.
void TweenLib_TweenEase(lua::LuaState& L) {
    using E = engine::TweenEase;
    lua::RegisterEnum<E>(
        L, "TweenEase",
        {{"Linear", E::Linear}, {"InQuad", E::InQuad}, {"OutQuad", E::OutQuad}, {"InOutQuad", E::InOutQuad},
         {"InCubic", E::InCubic}, {"OutCubic", E::OutCubic}, {"InOutCubic", E::InOutCubic}, {"InQuart", E::InQuart},
         {"OutQuart", E::OutQuart}, {"InOutQuart", E::InOutQuart}, {"InSine", E::InSine}, {"OutSine", E::OutSine},
         {"InOutSine", E::InOutSine}, {"InExpo", E::InExpo}, {"OutExpo", E::OutExpo}, {"InOutExpo", E::InOutExpo},
         {"InCirc", E::InCirc}, {"OutCirc", E::OutCirc}, {"InOutCirc", E::InOutCirc}, {"InBack", E::InBack},
         {"OutBack", E::OutBack}, {"InOutBack", E::InOutBack}, {"InElastic", E::InElastic},
         {"OutElastic", E::OutElastic}, {"InOutElastic", E::InOutElastic}, {"InBounce", E::InBounce},
         {"OutBounce", E::OutBounce}, {"InOutBounce", E::InOutBounce}});
}

}  // namespace bindings::wrap
