// OrbitEngine.AI.NavMeshObstacle. The shape crosses as its number.

#include "engine/navigation/NavMeshObstacle.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

// The script surface is made of properties alone, and each pairs an engine getter with its setter,
// so none is read-only. A new property needs both halves to be assignable from Lua.
void RegisterNavMeshObstacle(LuaState& s) {
    using engine::NavMeshObstacle;
    using O = NavMeshObstacle;
    // Behaviour is named as the base, so members such as enabled come from RegisterBehaviour and
    // are not repeated here.
    BeginComponent<NavMeshObstacle, engine::Behaviour>(s, "NavMeshObstacle");
    Var<&O::shape, &O::SetShape>(s, "shape");
    Var<&O::center, &O::SetCenter>(s, "center");
    Var<&O::size, &O::SetSize>(s, "size");
    Var<&O::radius, &O::SetRadius>(s, "radius");
    Var<&O::height, &O::SetHeight>(s, "height");
    Var<&O::carving, &O::SetCarving>(s, "carving");
    Var<&O::carveOnlyStationary, &O::SetCarveOnlyStationary>(s, "carveOnlyStationary");
    Var<&O::carvingMoveThreshold, &O::SetCarvingMoveThreshold>(s, "carvingMoveThreshold");
    Var<&O::carvingTimeToStationary, &O::SetCarvingTimeToStationary>(s, "carvingTimeToStationary");
    Var<&O::velocity, &O::SetVelocity>(s, "velocity");
    s.EndClass();
}

}  // namespace lua::engine_wrap
