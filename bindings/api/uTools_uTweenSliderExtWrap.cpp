// Wrapper of uTools.uTweenSliderExt.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenSliderExt(lua::LuaState& L) {
    using C = uTools::uTweenSliderExt;
    // from, to and value arrive with the float value base; the entries below cover only what
    // concerns the slider.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<float>>(L, "uTweenSliderExt");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"slider", "from", "to", "duration", "delay"});
    L.RegVar("transpose", lua::Getter<&C::transpose>::Call, lua::Setter<&C::transpose>::Call);
    // Read-only for scripts.
    L.RegVar("cacheSlider", lua::Getter<[](C* t) { return t->cacheSlider(); }>::Call, nullptr);
    // Write-only: there is no getter, so a script that needs the number back has to read it
    // elsewhere, such as from the slider.
    L.RegVar("sliderValue", nullptr, lua::Setter<&C::SetSliderValue>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
