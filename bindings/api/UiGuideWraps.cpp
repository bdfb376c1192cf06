// Wrappers of the UI core's guide, adapter and widget classes the scripts drive, and ElementSide.
#include <string>
#include <vector>

#include "bindings/api/UiWraps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/UIAdapters.h"
#include "ui/core/UI_MaskScreenSwitch_Update.h"
#include "lua/LuaDelegate.h"
#include "ui/core/UITutorial.h"
#include "ui/core/UIWidgets.h"

namespace bindings::wrap {

namespace {
// Describes a set of UI components and one enumeration to the script state, one function for each.
// A component's function opens its class on an engine base, registers methods by pointer, exposes
// fields through getter and setter lambdas, and closes the class again. The small functions at the
// top fix one signature for members that are called through them, and the template serves the
// fields that hold a script function. Objects cross as bare pointers on assignment, and the
// field's own type decides how they are kept.
template <class T, lua::LuaFunction T::*Field>
void FunctionVar(lua::LuaState& L, const char* name) {
    // A lambda used as a template argument cannot capture, so the field comes in as the template
    // parameter Field and not as a function argument. The getter returns a copy of the function
    // object; the setter moves the new one in, which drops the one held before.
    L.RegVar(name, lua::Getter<[](T& t) { return t.*Field; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.*Field = std::move(f); }>::Call);
}

// Overload resolution picks the SetTarget that takes these two arguments, and the scripts see
// exactly this parameter list.
void TutorialSetTarget(::TutorialHelper& t, engine::RectTransform* target, bool hollowEvent) { t.SetTarget(target, hollowEvent); }
// The two navigation forms need names of their own: each can then be given as a template argument
// without a cast to select the overload of SetTarget.
void NavToTransform(::TutorialNav& n, const std::string& arrow, engine::Transform* target) { n.SetTarget(arrow, target); }
void NavToPath(::TutorialNav& n, const std::string& arrow, const std::string& path) { n.SetTarget(arrow, path); }
void TutorialArrowFollow(::TutorialHelper& t, ::ElementSide side) { t.ArrowFollow(side); }
}  // namespace

void UIScreenAdapter(lua::LuaState& L) {
    using T = ::UIScreenAdapter;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "UIScreenAdapter");
    L.RegFunction("AdaptScreen", lua::Method<&T::AdaptScreen>::Call, {"target"});
    L.EndClass();
}

void HighLightHelper(lua::LuaState& L) {
    using T = ::HighLightHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "HighLightHelper");
    // The field is a handle and not a bare pointer: get() unwraps it for the script, and the
    // assignment wraps the pointer it is given.
    L.RegVar("highlight_obj", lua::Getter<[](T& t) { return t.highlight_obj.get(); }>::Call,
             lua::Setter<[](T& t, engine::GameObject* go) { t.highlight_obj = go; }>::Call);
    L.EndClass();
}

void DropDownHelper(lua::LuaState& L) {
    using T = ::DropDownHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DropDownHelper");
    L.RegFunction("AddOption", lua::Method<&T::AddOption>::Call, {"text", "clearFirst", "apply"});
    L.RegFunction("GetDropDownValue", lua::Method<&T::GetDropDownValue>::Call);
    L.RegFunction("SetValue", lua::Method<&T::SetValue>::Call, {"index"});
    // A variable and not a method: a script assigns its function, and a second assignment replaces
    // the first, so there is one listener at a time.
    FunctionVar<T, &T::OnOptionsChanged>(L, "OnOptionsChanged");
    L.EndClass();
}

void TutorialHelper(lua::LuaState& L) {
    using T = ::TutorialHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TutorialHelper");
    L.RegFunction("Wait", lua::Method<&T::Wait>::Call, {"seconds", "function"});
    L.RegFunction("ForwardEvent", lua::Method<&T::ForwardEvent>::Call, {"target"});
    // lua::Method also accepts a free function whose first parameter is the object, so the
    // forwarder stands in for the member and scripts still call it as SetTarget.
    L.RegFunction("SetTarget", lua::Method<&TutorialSetTarget>::Call, {"target", "hollowEvent"});
    L.RegFunction("ArrowFollow", lua::Method<&TutorialArrowFollow>::Call, {"side"});
    L.RegFunction("ReleaseFollow", lua::Method<&T::ReleaseFollow>::Call);
    // This spelling is the key the scripts look up; correcting it here alone would break the
    // scripts that call it.
    L.RegFunction("CoypBatch", lua::Method<&T::CoypBatch>::Call, {"names", "parent"});
    L.RegFunction("FindGameObject", lua::Method<&T::FindGameObject>::Call,
                  {"path", "waitTime", "timeout", "ignoreActive"});
    FunctionVar<T, &T::FindAction>(L, "FindAction");
    FunctionVar<T, &T::AnyClickAction>(L, "AnyClickAction");
    FunctionVar<T, &T::EventAction>(L, "EventAction");
    L.EndClass();
}

void ElementSide(lua::LuaState& L) {
    using E = ::ElementSide;
    // The names run clockwise from Top. Each is paired with its enumerator and not with a number,
    // so reordering the C++ enumeration needs no change here, but a new enumerator reaches the
    // scripts only when it is added to this list.
    lua::RegisterEnum<E>(L, "ElementSide",
                         {{"Top", E::Top}, {"RightTop", E::RightTop}, {"Right", E::Right}, {"RightBottom", E::RightBottom},
                          {"Bottom", E::Bottom}, {"LeftBottom", E::LeftBottom}, {"Left", E::Left}, {"LeftTop", E::LeftTop}});
}

void TutorialNav(lua::LuaState& L) {
    using T = ::TutorialNav;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TutorialNav");
    // The target's type picks the form: a transform, else a path.
    L.RegFunction("SetTarget", lua::Overloads<lua::Method<&NavToTransform>, lua::Method<&NavToPath>>::Call);
    L.RegFunction("Hide", lua::Method<&T::Hide>::Call);
    L.RegVar("_target", lua::Getter<[](T& t) { return t._target.get(); }>::Call,
             lua::Setter<[](T& t, engine::Transform* target) { t._target = target; }>::Call);
    L.RegVar("Distance", lua::Getter<[](T& t) { return t.Distance; }>::Call,
             lua::Setter<[](T& t, float v) { t.Distance = v; }>::Call);
    L.RegVar("ArrowHeight", lua::Getter<[](T& t) { return t.ArrowHeight; }>::Call,
             lua::Setter<[](T& t, float v) { t.ArrowHeight = v; }>::Call);
    // The getter takes no object, so this belongs to the class itself. It asks Instance() at each
    // read instead of keeping the value found at registration, and the null setter makes it
    // read-only.
    L.RegVar("Instance", lua::Getter<[] { return T::Instance(); }>::Call, nullptr);
    L.EndClass();
}

void TutorialLookAt(lua::LuaState& L) {
    using T = ::TutorialLookAt;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "TutorialLookAt");
    L.RegFunction("ResetTransform", lua::Method<&T::ResetTransform>::Call);
    L.RegFunction("LookAt", lua::Method<&T::LookAt>::Call, {"path"});
    L.RegFunction("StopLookAt", lua::Method<&T::StopLookAt>::Call);
    L.RegVar("Target", lua::Getter<[](T& t) { return t.Target.get(); }>::Call,
             lua::Setter<[](T& t, engine::Transform* target) { t.Target = target; }>::Call);
    L.EndClass();
}

void UI_MaskScreenSwitch_Update(lua::LuaState& L) {
    using T = ::UI_MaskScreenSwitch_Update;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "UI_MaskScreenSwitch_Update");
    L.RegFunction("MakeTextureTransparent", lua::Method<&T::MakeTextureTransparent>::Call);
    // An empty script delegate has to become an empty std::function: wrapped in the lambda it
    // would look like a real callback, and TryPlay could not tell that none was given. The lambda
    // holds its own copy of the delegate, so it stays valid after this call has returned.
    L.RegFunction("TryPlay", lua::Method<[](T& t, lua::Delegate<void()> callback) {
                      std::function<void()> fn;
                      if (callback) fn = [callback] { callback(); };
                      t.TryPlay(std::move(fn));
                  }>::Call);
    L.RegVar("m_Material", lua::Getter<[](T& t) { return t.m_Material.get(); }>::Call,
             lua::Setter<[](T& t, engine::Material* m) { t.m_Material = m; }>::Call);
    // The field shares ownership of the texture while a script hands over a bare pointer, so the
    // setter asks the object for its existing owner; building a new shared pointer from the bare
    // one would delete the texture twice. Null is tested first because weak_from_this needs an
    // object. If no shared owner exists, lock() gives null and the field is cleared.
    L.RegVar("m_tex", lua::Getter<[](T& t) { return t.m_tex; }>::Call,
             lua::Setter<[](T& t, engine::Texture* tex) {
                 t.m_tex = tex != nullptr ? std::static_pointer_cast<engine::Texture>(tex->weak_from_this().lock()) : nullptr;
             }>::Call);
    // Goes through Step() and SetStep() and not through a field, so an assignment from a script
    // runs the setter's code.
    L.RegVar("Step", lua::Getter<[](T& t) { return t.Step(); }>::Call,
             lua::Setter<[](T& t, float v) { t.SetStep(v); }>::Call);
    L.EndClass();
}

void OrbitEngine_UI_HollowOutMask(lua::LuaState& L) {
    using T = ::HollowOutMask;
    // The table's name is just HollowOutMask; the longer function name is used on the C++ side
    // only. Its base is MaskableGraphic, unlike the other components here, which sit directly on
    // Behaviour.
    lua::engine_wrap::BeginComponent<T, engine::MaskableGraphic>(L, "HollowOutMask");
    L.RegFunction("SetTarget", lua::Method<&T::SetTarget>::Call, {"target"});
    L.RegVar("IsHollowEvent", lua::Getter<[](T& t) { return t.IsHollowEvent; }>::Call,
             lua::Setter<[](T& t, bool v) { t.IsHollowEvent = v; }>::Call);
    // Converted to a double and stored once at registration, so no object is needed to read it.
    L.RegConstant("Sqrt2", static_cast<double>(T::Sqrt2));
    L.EndClass();
}

}  // namespace bindings::wrap
