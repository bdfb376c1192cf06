// Component registry entries of the physics components, so that templates, scenes and
// Instantiate can make and copy them.
#include <mutex>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The fields every collider shares.
template <class T, class Builder>
Builder& ColliderFields(Builder&& b) {
    // T can't be deduced from b, so callers name it. The lambdas need only enabled, isTrigger and
    // their setters, which lets the 3D and the 2D colliders share this code.
    b.Property("enabled", [](const T& c) { return c.enabled(); }, [](T& c, bool v) { c.SetEnabled(v); })
        .Property("isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, bool v) { c.SetIsTrigger(v); });
    // When b is bound to a temporary, that object lives only to the end of the caller's full
    // statement. Chain further Property calls in the same statement and don't keep the returned
    // reference.
    return b;
}

// Runs through Physics::RegisterComponentTypes alone, which keeps it to one completed run. The
// string given to Register is the type name that templates write, and the property names are their
// keys, so renaming either one breaks stored data.
void RegisterAll() {
    ColliderFields<BoxCollider>(ComponentRegistry::Register<BoxCollider>("BoxCollider"))
        .Property("center", [](const BoxCollider& c) { return c.center(); },
                  [](BoxCollider& c, Vector3 v) { c.SetCenter(v); })
        .Property("size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vector3 v) { c.SetSize(v); });

    ColliderFields<SphereCollider>(ComponentRegistry::Register<SphereCollider>("SphereCollider"))
        .Property("center", [](const SphereCollider& c) { return c.center(); },
                  [](SphereCollider& c, Vector3 v) { c.SetCenter(v); })
        .Property("radius", [](const SphereCollider& c) { return c.radius(); },
                  [](SphereCollider& c, float v) { c.SetRadius(v); });

    ColliderFields<CapsuleCollider>(ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider"))
        .Property("center", [](const CapsuleCollider& c) { return c.center(); },
                  [](CapsuleCollider& c, Vector3 v) { c.SetCenter(v); })
        .Property("radius", [](const CapsuleCollider& c) { return c.radius(); },
                  [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Property("height", [](const CapsuleCollider& c) { return c.height(); },
                  [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Property("direction", [](const CapsuleCollider& c) { return c.direction(); },
                  [](CapsuleCollider& c, int v) { c.SetDirection(v); });

    // Vertices and triangles travel together so that SetMesh validates them as one mesh.
    ColliderFields<MeshCollider>(ComponentRegistry::Register<MeshCollider>("MeshCollider"))
        .Property(
            "mesh",
            [](const MeshCollider& c) {
                // Two inner lists that each start with a string make nlohmann build an object with
                // two keys, not an array.
                return nlohmann::json{{"vertices", c.vertices()}, {"triangles", c.triangles()}};
            },
            [](MeshCollider& c, const nlohmann::json& j) {
                // A missing key falls back to an empty list, so SetMesh is still called with both
                // parts. If j is not an object, value() throws.
                c.SetMesh(j.value("vertices", std::vector<Vector3>{}), j.value("triangles", std::vector<int>{}));
            });

    // Rigidbody has no isTrigger, so it skips ColliderFields. Velocities, pending forces and the
    // sleep state have no entry here. Constraints travel as an int holding the flag bits, so
    // combinations of axes survive the round trip.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Property("mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.SetMass(v); })
        .Property("drag", [](const Rigidbody& b) { return b.drag(); }, [](Rigidbody& b, float v) { b.SetDrag(v); })
        .Property("angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
                  [](Rigidbody& b, float v) { b.SetAngularDrag(v); })
        .Property("useGravity", [](const Rigidbody& b) { return b.useGravity(); },
                  [](Rigidbody& b, bool v) { b.SetUseGravity(v); })
        .Property("isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
                  [](Rigidbody& b, bool v) { b.SetIsKinematic(v); })
        .Property("constraints", [](const Rigidbody& b) { return static_cast<int>(b.constraints()); },
                  [](Rigidbody& b, int v) { b.SetConstraints(static_cast<RigidbodyConstraints>(v)); });

    // The 2D shapes take Vector2 values and call their centre "offset", so a template written for
    // BoxCollider does not fit unchanged.
    ColliderFields<BoxCollider2D>(ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D"))
        .Property("offset", [](const BoxCollider2D& c) { return c.offset(); },
                  [](BoxCollider2D& c, Vector2 v) { c.SetOffset(v); })
        .Property("size", [](const BoxCollider2D& c) { return c.size(); },
                  [](BoxCollider2D& c, Vector2 v) { c.SetSize(v); });

    ColliderFields<CircleCollider2D>(ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D"))
        .Property("offset", [](const CircleCollider2D& c) { return c.offset(); },
                  [](CircleCollider2D& c, Vector2 v) { c.SetOffset(v); })
        .Property("radius", [](const CircleCollider2D& c) { return c.radius(); },
                  [](CircleCollider2D& c, float v) { c.SetRadius(v); });
}

}  // namespace

void Physics::RegisterComponentTypes() {
    // A local static is ready on first use, which matters because PhysicsWorld.cpp calls this
    // while globals are still being initialised.
    static std::once_flag once;
    // Later calls do nothing, and concurrent callers wait until the first has finished. If
    // RegisterAll throws, the flag stays unset and the next call starts over.
    std::call_once(once, RegisterAll);
}

}  // namespace engine
