// Wrapper of the enumeration uTools.EaseType (34 values, none first and punch last).
#include "lua/LuaEnum.h"
#include "runtime/tweens/EaseManager.h"

namespace bindings::wrap {

// The table below pairs each script name with its enumerator explicitly, not by position, so
// reordering the enumeration cannot tie a name to the wrong value. An enumerator added to the
// enumeration needs its own pair here, or this list does not pass it on.
void uTools_EaseType(lua::LuaState& L) {
    using E = uTools::EaseType;
    // Ten curve families (Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Bounce, Back, Elastic) come
    // in three forms each, which gives 30 names; none, linear, spring and punch stand alone and
    // bring the list to 34.
    lua::RegisterEnum<E>(L, "EaseType",
                         {{"none", E::none}, {"easeInQuad", E::easeInQuad}, {"easeOutQuad", E::easeOutQuad},
                          {"easeInOutQuad", E::easeInOutQuad}, {"easeInCubic", E::easeInCubic},
                          {"easeOutCubic", E::easeOutCubic}, {"easeInOutCubic", E::easeInOutCubic},
                          {"easeInQuart", E::easeInQuart}, {"easeOutQuart", E::easeOutQuart},
                          {"easeInOutQuart", E::easeInOutQuart}, {"easeInQuint", E::easeInQuint},
                          {"easeOutQuint", E::easeOutQuint}, {"easeInOutQuint", E::easeInOutQuint},
                          {"easeInSine", E::easeInSine}, {"easeOutSine", E::easeOutSine},
                          {"easeInOutSine", E::easeInOutSine}, {"easeInExpo", E::easeInExpo},
                          {"easeOutExpo", E::easeOutExpo}, {"easeInOutExpo", E::easeInOutExpo},
                          {"easeInCirc", E::easeInCirc}, {"easeOutCirc", E::easeOutCirc},
                          {"easeInOutCirc", E::easeInOutCirc}, {"linear", E::linear}, {"spring", E::spring},
                          {"easeInBounce", E::easeInBounce}, {"easeOutBounce", E::easeOutBounce},
                          {"easeInOutBounce", E::easeInOutBounce}, {"easeInBack", E::easeInBack},
                          {"easeOutBack", E::easeOutBack}, {"easeInOutBack", E::easeInOutBack},
                          {"easeInElastic", E::easeInElastic}, {"easeOutElastic", E::easeOutElastic},
                          {"easeInOutElastic", E::easeInOutElastic}, {"punch", E::punch}});
}

}  // namespace bindings::wrap
