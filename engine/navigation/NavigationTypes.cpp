// Component registry entries of the navigation components, so that templates, scenes and
// Instantiate can make and copy them.
#include <mutex>
#include <type_traits>

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {

// Turns a const member function into a callable that takes the component. The lambda's return type
// is deduced as a plain value, so a getter that returns a const reference yields a copy.
template <class T, class V>
auto Getter(V (T::*get)() const) {
    return [get](const T& c) { return (c.*get)(); };
}
template <class T, class V>
auto Setter(void (T::*set)(V)) {
    // Stripping const and the reference from V gives the callable a plain value parameter even
    // where the setter takes a const reference. The value is passed on as an lvalue, so a setter
    // taking an rvalue reference would not compile.
    return [set](T& c, std::remove_cvref_t<V> v) { (c.*set)(v); };
}

void RegisterAll() {
    // The strings are the registered names and are independent of the C++ identifiers: renaming a
    // method leaves them alone, while editing a string changes the property. obstacleAvoidanceType
    // is carried as an int in both directions, so the enum's numeric values are part of what is
    // registered.
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
        .Property("speed", Getter(&NavMeshAgent::speed), Setter(&NavMeshAgent::SetSpeed))
        .Property("acceleration", Getter(&NavMeshAgent::acceleration), Setter(&NavMeshAgent::SetAcceleration))
        .Property("angularSpeed", Getter(&NavMeshAgent::angularSpeed), Setter(&NavMeshAgent::SetAngularSpeed))
        .Property("stoppingDistance", Getter(&NavMeshAgent::stoppingDistance),
                  Setter(&NavMeshAgent::SetStoppingDistance))
        .Property("autoBraking", Getter(&NavMeshAgent::autoBraking), Setter(&NavMeshAgent::SetAutoBraking))
        .Property("radius", Getter(&NavMeshAgent::radius), Setter(&NavMeshAgent::SetRadius))
        .Property("height", Getter(&NavMeshAgent::height), Setter(&NavMeshAgent::SetHeight))
        .Property("baseOffset", Getter(&NavMeshAgent::baseOffset), Setter(&NavMeshAgent::SetBaseOffset))
        .Property("updatePosition", Getter(&NavMeshAgent::updatePosition), Setter(&NavMeshAgent::SetUpdatePosition))
        .Property("updateRotation", Getter(&NavMeshAgent::updateRotation), Setter(&NavMeshAgent::SetUpdateRotation))
        .Property("areaMask", Getter(&NavMeshAgent::areaMask), Setter(&NavMeshAgent::SetAreaMask))
        .Property("autoRepath", Getter(&NavMeshAgent::autoRepath), Setter(&NavMeshAgent::SetAutoRepath))
        .Property("avoidancePriority", Getter(&NavMeshAgent::avoidancePriority),
                  Setter(&NavMeshAgent::SetAvoidancePriority))
        .Property(
            "obstacleAvoidanceType", [](const NavMeshAgent& a) { return static_cast<int>(a.obstacleAvoidanceType()); },
            [](NavMeshAgent& a, int v) { a.SetObstacleAvoidanceType(static_cast<ObstacleAvoidanceType>(v)); });

    ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle")
        .Property(
            "shape", [](const NavMeshObstacle& o) { return static_cast<int>(o.shape()); },
            [](NavMeshObstacle& o, int v) {
                // Zero gives a capsule, and other numbers, such as 1 or 7, give a box. The getter
                // returns the enum's own number, so a capsule survives being read and written back
                // only while Capsule has the value 0.
                o.SetShape(v == 0 ? NavMeshObstacleShape::Capsule : NavMeshObstacleShape::Box);
            })
        .Property("center", Getter(&NavMeshObstacle::center), Setter(&NavMeshObstacle::SetCenter))
        .Property("size", Getter(&NavMeshObstacle::size), Setter(&NavMeshObstacle::SetSize))
        .Property("carving", Getter(&NavMeshObstacle::carving), Setter(&NavMeshObstacle::SetCarving))
        .Property("carveOnlyStationary", Getter(&NavMeshObstacle::carveOnlyStationary),
                  Setter(&NavMeshObstacle::SetCarveOnlyStationary))
        .Property("carvingMoveThreshold", Getter(&NavMeshObstacle::carvingMoveThreshold),
                  Setter(&NavMeshObstacle::SetCarvingMoveThreshold))
        .Property("carvingTimeToStationary", Getter(&NavMeshObstacle::carvingTimeToStationary),
                  Setter(&NavMeshObstacle::SetCarvingTimeToStationary));

    // Size is the one property registered for this type.
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
        .Property("size", Getter(&NavMeshSurface::size), Setter(&NavMeshSurface::SetSize));
}

}  // namespace

void NavMesh::RegisterComponentTypes() {
    // The flag is shared by all calls, so repeated or concurrent calls register the types once,
    // and a concurrent caller waits until that is done. Should RegisterAll throw, the flag stays
    // unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace engine
