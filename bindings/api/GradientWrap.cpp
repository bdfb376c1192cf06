// Wrapper of uitext::Gradient, named Gradient for the scripts; its modes and directions cross as
// integers.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/Gradient.h"

namespace bindings::wrap {

// Registers the gradient component for the scripts. ModifyMesh does nothing for a nil vertex
// helper, because the component's method takes the helper by reference. The two enum properties
// are cast in both directions, so scripts see the enumerators' numeric values, and renumbering an
// enumerator changes what existing scripts mean by a number.
void Gradient(lua::LuaState& L) {
    using T = uitext::Gradient;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::BaseMeshEffect>(L, "Gradient");
    Fn<[](T& g, engine::VertexHelper* vh) {
        if (vh != nullptr) g.ModifyMesh(*vh);
    }>(L, "ModifyMesh");
    Var<[](T& g) { return static_cast<int>(g.gradientMode); },
        [](T& g, int v) { g.gradientMode = static_cast<uitext::GradientMode>(v); }>(L, "gradientMode");
    Var<[](T& g) { return static_cast<int>(g.gradientDir); },
        [](T& g, int v) { g.gradientDir = static_cast<uitext::GradientDir>(v); }>(L, "gradientDir");
    Var<&T::overwriteAllColor, &T::overwriteAllColor>(L, "overwriteAllColor");
    Var<&T::vertex1, &T::vertex1>(L, "vertex1");
    Var<&T::vertex2, &T::vertex2>(L, "vertex2");
    L.EndClass();
}

}  // namespace bindings::wrap
