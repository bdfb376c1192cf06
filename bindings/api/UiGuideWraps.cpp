// Wrappers of the UI core's guide, adapter and widget classes the scripts drive, and ElementSide.
#include <string>
#include <vector>

#include "bindings/api/UiWraps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/core/UIAdapters.h"
#include "ui/core/UITutorial.h"
#include "ui/core/UIWidgets.h"

namespace bindings::wrap {

namespace {
template <class T, lua::LuaFunction T::*Field>
void FunctionVar(lua::LuaState& L, const char* name) {
    L.RegVar(name, lua::Getter<[](T& t) { return t.*Field; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.*Field = std::move(f); }>::Call);
}

void TutorialSetTarget(::TutorialHelper& t, engine::RectTransform* target, bool hollowEvent) { t.SetTarget(target, hollowEvent); }
void TutorialArrowFollow(::TutorialHelper& t, ::ElementSide side) { t.ArrowFollow(side); }
}  // namespace

void UIScreenAdapter(lua::LuaState& L) {
    using T = ::UIScreenAdapter;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "UIScreenAdapter");
    L.RegFunction("AdaptScreen", lua::Method<&T::AdaptScreen>::Call);
    L.EndClass();
}

void HighLightHelper(lua::LuaState& L) {
    using T = ::HighLightHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "HighLightHelper");
    L.RegVar("highlight_obj", lua::Getter<[](T& t) { return t.highlight_obj.get(); }>::Call,
             lua::Setter<[](T& t, engine::GameObject* go) { t.highlight_obj = go; }>::Call);
    L.EndClass();
}

void DropDownHelper(lua::LuaState& L) {
    using T = ::DropDownHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DropDownHelper");
    L.RegFunction("AddOption", lua::Method<&T::AddOption>::Call);
    L.RegFunction("GetDropDownValue", lua::Method<&T::GetDropDownValue>::Call);
    L.RegFunction("SetValue", lua::Method<&T::SetValue>::Call);
    FunctionVar<T, &T::OnOptionsChanged>(L, "OnOptionsChanged");
    L.EndClass();
}

void TutorialHelper(lua::LuaState& L) {
    using T = ::TutorialHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TutorialHelper");
    L.RegFunction("Wait", lua::Method<&T::Wait>::Call);
    L.RegFunction("ForwardEvent", lua::Method<&T::ForwardEvent>::Call);
    L.RegFunction("SetTarget", lua::Method<&TutorialSetTarget>::Call);
    L.RegFunction("ArrowFollow", lua::Method<&TutorialArrowFollow>::Call);
    L.RegFunction("ReleaseFollow", lua::Method<&T::ReleaseFollow>::Call);
    L.RegFunction("CoypBatch", lua::Method<&T::CoypBatch>::Call);
    L.RegFunction("FindGameObject", lua::Method<&T::FindGameObject>::Call);
    FunctionVar<T, &T::FindAction>(L, "FindAction");
    FunctionVar<T, &T::AnyClickAction>(L, "AnyClickAction");
    FunctionVar<T, &T::EventAction>(L, "EventAction");
    L.EndClass();
}

void ElementSide(lua::LuaState& L) {
    using E = ::ElementSide;
    lua::RegisterEnum<E>(L, "ElementSide",
                         {{"Top", E::Top}, {"RightTop", E::RightTop}, {"Right", E::Right}, {"RightBottom", E::RightBottom},
                          {"Bottom", E::Bottom}, {"LeftBottom", E::LeftBottom}, {"Left", E::Left}, {"LeftTop", E::LeftTop}});
}

void TutorialLookAt(lua::LuaState& L) {
    using T = ::TutorialLookAt;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TutorialLookAt");
    L.RegFunction("ResetTransform", lua::Method<&T::ResetTransform>::Call);
    L.RegFunction("LookAt", lua::Method<&T::LookAt>::Call);
    L.RegFunction("StopLookAt", lua::Method<&T::StopLookAt>::Call);
    L.RegVar("Target", lua::Getter<[](T& t) { return t.Target.get(); }>::Call,
             lua::Setter<[](T& t, engine::Transform* target) { t.Target = target; }>::Call);
    L.EndClass();
}

void OrbitEngine_UI_HollowOutMask(lua::LuaState& L) {
    using T = ::HollowOutMask;
    lua::engine_wrap::BeginComponent<T, engine::MaskableGraphic>(L, "HollowOutMask");
    L.RegFunction("SetTarget", lua::Method<&T::SetTarget>::Call);
    L.RegVar("IsHollowEvent", lua::Getter<[](T& t) { return t.IsHollowEvent; }>::Call,
             lua::Setter<[](T& t, bool v) { t.IsHollowEvent = v; }>::Call);
    L.RegConstant("Sqrt2", static_cast<double>(T::Sqrt2));
    L.EndClass();
}

}  // namespace bindings::wrap
