// Wrapper of EnhancedScrollView, and of SlideType, the direction its slides take.
#include "bindings/api/CarouselWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/LuaEnum.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/EnhancedScrollView.h"

namespace bindings::wrap {

namespace {
using T = ::EnhancedScrollView;
void InitScroll1(T& t, const std::vector<std::string>& names) { t.InitScroll(names); }
void InitScroll2(T& t, const std::vector<std::string>& names, std::int32_t index) { t.InitScroll(names, index); }
}  // namespace

void EnhancedScrollView(lua::LuaState& L) {
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "EnhancedScrollView");
    L.Describe(
        "A carousel of the children `InitScroll` names, at the places the scene gives them; the one nearest the "
        "main camera is the centre. A horizontal pan of the finger (or `StartSliding`) moves every item one place "
        "round, a 0.3 s tween; `CenterFunc(centerObj, settled, centerIndex)` runs when a slide starts (settled "
        "false) and when it has ended (true). A tap on the centre item calls `ClickFunc(centerObj)`.");
    L.RegFunction("InitScroll", lua::Overloads<lua::Method<&InitScroll1>, lua::Method<&InitScroll2>>::Call,
                  {"names", "index"});
    Fn<&T::StartSliding>(L, "StartSliding", {"direction"});
    Fn<&T::ShowColliders>(L, "ShowColliders");
    Fn<&T::HideColliders>(L, "HideColliders");
    Fn<&T::GetCenterObj>(L, "GetCenterObj");
    Fn<&T::SetPageGrayState>(L, "SetPageGrayState", {"childName", "gray"});
    Var<&T::dragOffset, &T::dragOffset>(L, "dragOffset");
    Var<&T::playTime, &T::playTime>(L, "playTime");
    Var<&T::centerIndex, &T::centerIndex>(L, "centerIndex");
    Var<&T::CenterFunc, &T::CenterFunc>(L, "CenterFunc", {"centerObj", "settled", "centerIndex"});
    Var<&T::ClickFunc, &T::ClickFunc>(L, "ClickFunc", {"centerObj"});
    L.RegVar("CanSlide", nullptr, &lua::Setter<&T::SetCanSlide>::Call);
    L.EndClass();
}

void SlideType(lua::LuaState& L) {
    using E = ::SlideType;
    lua::RegisterEnum<E>(L, "SlideType", {{"Left", E::Left}, {"Right", E::Right}, {"Up", E::Up}, {"Down", E::Down}});
}

}  // namespace bindings::wrap
