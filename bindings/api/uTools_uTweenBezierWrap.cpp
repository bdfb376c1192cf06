// Wrapper of uTools.uTweenBezier.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/PathTweens.h"

namespace bindings::wrap {

namespace {
using C = uTools::uTweenBezier;
using engine::GameObject;
using engine::Vector3;

// Three adapters give Begin one fixed signature per argument count, and whatever a script leaves
// out is left for Begin itself to settle.
C* Begin2(GameObject* go, bool ui) { return C::Begin(go, ui); }
C* Begin3(GameObject* go, bool ui, float d) { return C::Begin(go, ui, d); }
C* Begin4(GameObject* go, bool ui, float d, float delay) { return C::Begin(go, ui, d, delay); }
Vector3 Quadratic(float t, Vector3 a, Vector3 b, Vector3 c) { return C::GetBezierPoint(t, a, b, c); }
Vector3 Cubic(float t, Vector3 a, Vector3 b, Vector3 c, Vector3 d) { return C::GetBezierPoint(t, a, b, c, d); }
// Unlike the two static forms above, this one takes only t and works on the tween object it is
// called on.
Vector3 OfPath(C& self, float t) { return self.GetBezierPoint(t); }
void Path3(C& self, Vector3 a, Vector3 b, Vector3 c) { self.SetPath(a, b, c); }
void Path4(C& self, Vector3 a, Vector3 b, Vector3 c, Vector3 d) { self.SetPath(a, b, c, d); }
}  // namespace

void uTools_uTweenBezier(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<C, uTools::uTweener>(L, "uTweenBezier");
    L.RegFunction("OnDrawGizmos", lua::Method<&C::OnDrawGizmos>::Call);
    // Counting the object, the three forms take 2, 4 and 5 arguments, so the argument count alone
    // tells them apart. A further form with one of these counts would have to differ in its types.
    L.RegFunction("GetBezierPoint",
                  lua::Overloads<lua::Method<&OfPath>, lua::Static<&Quadratic>, lua::Static<&Cubic>>::Call);
    L.RegFunction("SetPath", lua::Overloads<lua::Method<&Path3>, lua::Method<&Path4>>::Call);
    L.RegFunction("Begin", lua::Overloads<lua::Static<&Begin2>, lua::Static<&Begin3>, lua::Static<&Begin4>>::Call);
    L.RegVar("target", lua::Getter<&C::target>::Call, lua::Setter<&C::target>::Call);
    // Bound as a plain field, so writing it does not pass through SetPath.
    L.RegVar("path", lua::Getter<&C::path>::Call, lua::Setter<&C::path>::Call);
    L.RegVar("isWorld", lua::Getter<&C::isWorld>::Call, lua::Setter<&C::isWorld>::Call);
    L.RegVar("isUIRT", lua::Getter<&C::isUIRT>::Call, lua::Setter<&C::isUIRT>::Call);
    // The null setter makes this entry read-only.
    L.RegVar("cachedRectTransform", lua::Getter<[](C* t) { return t->cachedRectTransform(); }>::Call, nullptr);
    // Reads come straight from the member, but writes go through SetValue.
    L.RegVar("value", lua::Getter<&C::value>::Call, lua::Setter<&C::SetValue>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
