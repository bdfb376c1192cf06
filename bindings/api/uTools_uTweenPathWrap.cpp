// Wrapper of uTools.uTweenPath.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/PathTweens.h"

namespace bindings::wrap {

namespace {
using C = uTools::uTweenPath;

// The scripts call the spline functions on a tween object; the object itself is not needed.
std::vector<engine::Vector3> BuildCRSplinePath(C*, const std::vector<engine::Vector3>& points) {
    // The native function is static, so the tween passed in has no influence on the result.
    return C::BuildCRSplinePath(points);
}
// The unnamed first parameter fills the object slot that a method binding expects; without it the
// list of control points would be taken for the object.
engine::Vector3 CRSpline(C*, const std::vector<engine::Vector3>& controlPoints, float t) {
    return C::CRSpline(controlPoints, t);
}
}  // namespace

void uTools_uTweenPath(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<C, uTools::uTweener>(L, "uTweenPath");
    L.RegFunction("BuildCRSplinePath", lua::Method<&BuildCRSplinePath>::Call);
    L.RegFunction("CRSpline", lua::Method<&CRSpline>::Call);
    // Needs no adapter, since it is bound as a member and works on the tween itself.
    L.RegFunction("GetCRSPoint", lua::Method<&C::GetCRSPoint>::Call, {"t"});
    L.RegFunction("OnDrawGizmos", lua::Method<&C::OnDrawGizmos>::Call);
    L.RegVar("target", lua::Getter<&C::target>::Call, lua::Setter<&C::target>::Call);
    L.RegVar("path", lua::Getter<&C::path>::Call, lua::Setter<&C::path>::Call);
    L.RegVar("isWorld", lua::Getter<&C::isWorld>::Call, lua::Setter<&C::isWorld>::Call);
    // Reading takes the member as it stands, whereas writing runs SetValue; path above is a plain
    // field both ways.
    L.RegVar("value", lua::Getter<&C::value>::Call, lua::Setter<&C::SetValue>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
