// OrbitEngine.Physics (queries), Rigidbody and the 3D colliders, with their enumerations.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {

using engine::Collider;
using engine::ForceMode;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;

// Ray queries take a ray, or an origin and a direction; then optional distance, layer mask and
// trigger rule. Returns the index of the first argument after the ray.
struct RayArgs {
    Ray ray;
    // These initial values are what a query uses for arguments the script leaves out. ReadRayArgs
    // overwrites just the ones that were passed.
    float maxDistance = Physics::kInfinity;
    int layerMask = Physics::DefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

// Reads either form of ray into one struct, so the queries need not know which was used. maxExtra
// is how many optional arguments may follow the ray; more than that is a count error.
RayArgs ReadRayArgs(lua_State* L, int maxExtra) {
    int n = lua_gettop(L);
    RayArgs a;
    int next;
    // A table in second place can only be a direction, since after a ray the next argument is a
    // numeric distance. Raycast(ray, 100) therefore goes to the other branch.
    if (n >= 2 && lua_istable(L, 2)) {
        a.ray = Ray(Stack<Vector3>::Read(L, 1), Stack<Vector3>::Read(L, 2));
        next = 3;
    } else {
        // An empty call must fail as a count error before index 1 is read.
        if (n < 1) ThrowCountError(L);
        a.ray = Stack<Ray>::Read(L, 1);
        next = 2;
    }
    // The count of arguments after the ray is n - next + 1. For (origin, direction, 100, mask)
    // that is 4 - 3 + 1 = 2, within the limit of 3; six arguments in this form give 4 and are
    // refused.
    if (n - next + 1 > maxExtra) ThrowCountError(L);
    // The options are positional and cannot be skipped. For (ray, 50, mask), n is 3 and next is 2,
    // so the distance comes from index 2, the mask from index 3, and triggers keeps its default.
    if (n >= next) a.maxDistance = Stack<float>::Read(L, next);
    if (n >= next + 1) a.layerMask = Stack<engine::LayerMask>::Read(L, next + 1).value;
    if (n >= next + 2) a.triggers = Stack<QueryTriggerInteraction>::Read(L, next + 2);
    return a;
}

// Pushes exactly two values, hit or miss, so the callers can return 2 without checking. On a miss
// the second is nil and info is not looked at.
void PushHit(lua_State* L, bool hit, const RaycastHit& info) {
    lua_pushboolean(L, hit);
    if (hit)
        Stack<RaycastHit>::Push(L, info);
    else
        lua_pushnil(L);
}

// Scripts get (hit, RaycastHit or nil): `if Physics.Raycast(ray) then` still reads the first.
int RaycastBody(lua_State* L) {
    RayArgs a = ReadRayArgs(L, 3);
    // Filled by the engine through the reference. Its contents count only when the call returns
    // true, which PushHit respects.
    RaycastHit info;
    bool hit = Physics::Raycast(a.ray, info, a.maxDistance, a.layerMask, a.triggers);
    PushHit(L, hit, info);
    return 2;
}

int RaycastAllBody(lua_State* L) {
    RayArgs a = ReadRayArgs(L, 3);
    // Pushes the list alone with no leading boolean, so this query returns one value where Raycast
    // returns two.
    Stack<std::vector<RaycastHit>>::Push(L, Physics::RaycastAll(a.ray, a.maxDistance, a.layerMask, a.triggers));
    return 1;
}

int LinecastBody(lua_State* L) {
    int n = lua_gettop(L);
    // Both points are required; the mask and the trigger rule may follow, in that order.
    if (n < 2 || n > 4) ThrowCountError(L);
    Vector3 start = Stack<Vector3>::Read(L, 1);
    Vector3 end = Stack<Vector3>::Read(L, 2);
    int mask = n >= 3 ? Stack<engine::LayerMask>::Read(L, 3).value : Physics::DefaultRaycastLayers;
    auto triggers = n >= 4 ? Stack<QueryTriggerInteraction>::Read(L, 4) : QueryTriggerInteraction::UseGlobal;
    RaycastHit info;
    bool hit = Physics::Linecast(start, end, info, mask, triggers);
    PushHit(L, hit, info);
    return 2;
}

// SphereCast(ray, radius [, maxDistance [, layerMask]]) or (origin, radius, direction [, ...]).
int SphereCastBody(lua_State* L) {
    int n = lua_gettop(L);
    // Five is the limit of the longer form with an origin, radius, direction, distance and mask.
    // The ray form allows one fewer and checks that itself.
    if (n < 2 || n > 5) ThrowCountError(L);
    RaycastHit info;
    bool hit;
    // The radius sits second in both forms, so the third argument decides: a table is a direction,
    // a number is the distance. SphereCast(ray, 0.5, 20) is the ray form with a distance of 20.
    if (n >= 3 && lua_istable(L, 3)) {
        Vector3 origin = Stack<Vector3>::Read(L, 1);
        float radius = Stack<float>::Read(L, 2);
        Vector3 dir = Stack<Vector3>::Read(L, 3);
        float dist = n >= 4 ? Stack<float>::Read(L, 4) : Physics::kInfinity;
        int mask = n >= 5 ? Stack<engine::LayerMask>::Read(L, 5).value : Physics::DefaultRaycastLayers;
        hit = Physics::SphereCast(origin, radius, dir, info, dist, mask);
    } else {
        // Ray, radius, distance and mask make four, so a fifth argument that passed the shared
        // check is refused here.
        if (n > 4) ThrowCountError(L);
        Ray ray = Stack<Ray>::Read(L, 1);
        float radius = Stack<float>::Read(L, 2);
        float dist = n >= 3 ? Stack<float>::Read(L, 3) : Physics::kInfinity;
        int mask = n >= 4 ? Stack<engine::LayerMask>::Read(L, 4).value : Physics::DefaultRaycastLayers;
        hit = Physics::SphereCast(ray, radius, info, dist, mask);
    }
    PushHit(L, hit, info);
    return 2;
}

// collider:Raycast(ray, maxDistance) -> hit, RaycastHit or nil
int ColliderRaycastBody(lua_State* L) {
    // Self, ray and distance are all required. Unlike in Physics.Raycast, the distance has no
    // default.
    if (lua_gettop(L) != 3) ThrowCountError(L);
    const Collider* self = ReadObject<Collider>(L, 1);
    // The collider is dereferenced below, so a nil self has to be reported first.
    if (self == nullptr) ThrowNilIndex(L);
    RaycastHit info;
    // C++ does not fix the order in which these arguments are evaluated. Each Read names its own
    // stack index, so the result does not depend on it.
    bool hit = self->Raycast(Stack<Ray>::Read(L, 2), info, Stack<float>::Read(L, 3));
    PushHit(L, hit, info);
    return 2;
}

// The body is a template argument, so each one gets its own plain function with nothing captured,
// as Lua requires. Entry<RaycastBody> is the same address wherever it is written, which lets a
// description and a registration refer to one function.
template <lua_CFunction F>
int Entry(lua_State* L) {
    return Protected(L, F);
}

// A ray query's lines: a ray, or an origin and a direction, then its optional arguments.
std::string RayQuery(std::initializer_list<std::string_view> optional, std::string_view results) {
    // Gives one line for each form that ReadRayArgs accepts, with the same optional arguments
    // after both. A change to the accepted arguments there has to be repeated in these
    // descriptions.
    return WithOptional("Ray", optional, results) + "\n" + WithOptional("Vector3, Vector3", optional, results);
}
constexpr std::string_view kTriggers = "OrbitEngine.QueryTriggerInteraction";
constexpr std::string_view kHit = "boolean, RaycastHit";
// Runs during static initialization and exists for its side effect. The calls are joined with &&,
// so each must return true for the next description to be filed at all.
[[maybe_unused]] const bool kQueriesDescribed =
    FileDescription(Entry<RaycastBody>, Calling::Static, [] { return RayQuery({"number", "number", kTriggers}, kHit); }) &&
    FileDescription(Entry<RaycastAllBody>, Calling::Static,
                    [] { return RayQuery({"number", "number", kTriggers}, "{RaycastHit}"); }) &&
    FileDescription(Entry<LinecastBody>, Calling::Static,
                    [] { return WithOptional("Vector3, Vector3", {"number", kTriggers}, kHit); }) &&
    FileDescription(Entry<SphereCastBody>, Calling::Static,
                    [] {
                        return WithOptional("Ray, number", {"number", "number"}, kHit) + "\n" +
                               WithOptional("Vector3, number, Vector3", {"number", "number"}, kHit);
                    }) &&
    FileDescription(Entry<ColliderRaycastBody>, Calling::Instance, &Written<"(Ray, number) -> boolean, RaycastHit">);

}  // namespace

void RegisterPhysics(LuaState& s) {
    // Opened as a static library and not as a class, so it must be closed with EndStaticLibs and
    // not EndClass.
    s.BeginStaticLibs("Physics");
    s.RegFunction("Raycast", Entry<RaycastBody>);
    s.RegFunction("RaycastAll", Entry<RaycastAllBody>);
    s.RegFunction("Linecast", Entry<LinecastBody>);
    s.RegFunction("SphereCast", Entry<SphereCastBody>);
    // Center and radius are required and the mask is optional, as in CheckSphere below. These
    // forms map directly to typed overloads and need no hand-written reading of the stack.
    s.RegFunction("OverlapSphere", Overloads<Static<[](Vector3 p, float r) { return Physics::OverlapSphere(p, r); }>,
                                             Static<[](Vector3 p, float r, engine::LayerMask m) {
                                                 return Physics::OverlapSphere(p, r, m.value);
                                             }>>::Call);
    s.RegFunction(
        "CheckSphere",
        Overloads<
            Static<[](Vector3 p, float r) { return Physics::CheckSphere(p, r); }>,
            Static<[](Vector3 p, float r, engine::LayerMask m) { return Physics::CheckSphere(p, r, m.value); }>>::Call);
    // Constants are registered as doubles, Lua's number type. A double holds every 32-bit integer
    // exactly, so no mask bit is lost in the cast.
    s.RegConstant("IgnoreRaycastLayer", static_cast<double>(Physics::IgnoreRaycastLayer));
    // The same value the ray queries fall back on when a script gives no mask.
    s.RegConstant("DefaultRaycastLayers", static_cast<double>(Physics::DefaultRaycastLayers));
    s.RegConstant("AllLayers", static_cast<double>(Physics::AllLayers));
    Var<&Physics::gravity, &Physics::SetGravity>(s, "gravity");
    Var<&Physics::queriesHitTriggers, &Physics::SetQueriesHitTriggers>(s, "queriesHitTriggers");
    Var<&Physics::queriesHitBackfaces, &Physics::SetQueriesHitBackfaces>(s, "queriesHitBackfaces");
    s.EndStaticLibs();
}

void RegisterQueryTriggerInteraction(LuaState& s) {
    // Gives scripts named values for the trigger argument of the ray queries and Linecast. A value
    // added to the engine's enumeration gets no script name until it is listed here.
    RegisterEnum<QueryTriggerInteraction>(s, "QueryTriggerInteraction",
                                          {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                           {"Ignore", QueryTriggerInteraction::Ignore},
                                           {"Collide", QueryTriggerInteraction::Collide}});
}

void RegisterRigidbody(LuaState& s) {
    BeginComponent<Rigidbody, engine::Component>(s, "Rigidbody");
    // Without self, the forms take one, two and three arguments, so the count already separates
    // them. The form with three numbers has no room for a force mode; a script that needs one must
    // pass a vector.
    s.RegFunction("AddForce",
                  Overloads<Method<[](Rigidbody& b, Vector3 f) { b.AddForce(f); }>,
                            Method<[](Rigidbody& b, Vector3 f, ForceMode m) { b.AddForce(f, m); }>,
                            Method<[](Rigidbody& b, float x, float y, float z) { b.AddForce(x, y, z); }>>::Call);
    s.RegFunction("AddRelativeForce",
                  Overloads<Method<[](Rigidbody& b, Vector3 f) { b.AddRelativeForce(f); }>,
                            Method<[](Rigidbody& b, Vector3 f, ForceMode m) { b.AddRelativeForce(f, m); }>>::Call);
    s.RegFunction("AddTorque",
                  Overloads<Method<[](Rigidbody& b, Vector3 t) { b.AddTorque(t); }>,
                            Method<[](Rigidbody& b, Vector3 t, ForceMode m) { b.AddTorque(t, m); }>>::Call);
    // The position comes before the mode, so the two-argument form always means force and
    // position.
    s.RegFunction(
        "AddForceAtPosition",
        Overloads<
            Method<[](Rigidbody& b, Vector3 f, Vector3 p) { b.AddForceAtPosition(f, p); }>,
            Method<[](Rigidbody& b, Vector3 f, Vector3 p, ForceMode m) { b.AddForceAtPosition(f, p, m); }>>::Call);
    Fn<&Rigidbody::MovePosition>(s, "MovePosition");
    Fn<&Rigidbody::MoveRotation>(s, "MoveRotation");
    Fn<&Rigidbody::GetPointVelocity>(s, "GetPointVelocity");
    Fn<&Rigidbody::IsSleeping>(s, "IsSleeping");
    Fn<&Rigidbody::Sleep>(s, "Sleep");
    Fn<&Rigidbody::WakeUp>(s, "WakeUp");
    Var<&Rigidbody::mass, &Rigidbody::SetMass>(s, "mass");
    Var<&Rigidbody::velocity, &Rigidbody::SetVelocity>(s, "velocity");
    Var<&Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity>(s, "angularVelocity");
    Var<&Rigidbody::drag, &Rigidbody::SetDrag>(s, "drag");
    Var<&Rigidbody::angularDrag, &Rigidbody::SetAngularDrag>(s, "angularDrag");
    Var<&Rigidbody::useGravity, &Rigidbody::SetUseGravity>(s, "useGravity");
    Var<&Rigidbody::isKinematic, &Rigidbody::SetIsKinematic>(s, "isKinematic");
    Var<&Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation>(s, "freezeRotation");
    // The constraint flags combine, so they cross as their number.
    Var<[](Rigidbody& b) { return static_cast<int>(b.constraints()); },
        [](Rigidbody& b, int c) { b.SetConstraints(static_cast<engine::RigidbodyConstraints>(c)); }>(s, "constraints");
    // Assigning these goes through SetPosition and SetRotation, which are separate engine calls
    // from MovePosition and MoveRotation above.
    Var<&Rigidbody::position, &Rigidbody::SetPosition>(s, "position");
    Var<&Rigidbody::rotation, &Rigidbody::SetRotation>(s, "rotation");
    s.EndClass();
}

void RegisterForceMode(LuaState& s) {
    // These are the values that the optional mode argument of the Rigidbody force and torque
    // functions takes.
    RegisterEnum<ForceMode>(s, "ForceMode",
                            {{"Force", ForceMode::Force},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange},
                             {"Acceleration", ForceMode::Acceleration}});
}

void RegisterCollider(LuaState& s) {
    // As with the 2D collider, the base is Component, so enabled is registered here and reaches
    // the shapes below by inheritance.
    BeginComponent<Collider, engine::Component>(s, "Collider");
    Fn<&Collider::ClosestPoint>(s, "ClosestPoint");
    // Uses the hand-written entry because it returns two values, the hit flag and the hit data.
    s.RegFunction("Raycast", Entry<ColliderRaycastBody>);
    Var<&Collider::enabled, &Collider::SetEnabled>(s, "enabled");
    Var<&Collider::isTrigger, &Collider::SetIsTrigger>(s, "isTrigger");
    // Neither the attached body nor the bounds has a setter, so scripts can read them but not
    // assign them.
    Var<&Collider::attachedRigidbody>(s, "attachedRigidbody");
    Var<&Collider::bounds>(s, "bounds");
    s.EndClass();
}

void RegisterBoxCollider(LuaState& s) {
    using engine::BoxCollider;
    BeginComponent<BoxCollider, Collider>(s, "BoxCollider");
    // The center is registered on each primitive shape and not on Collider, which leaves a mesh
    // collider without one.
    Var<&BoxCollider::center, &BoxCollider::SetCenter>(s, "center");
    Var<&BoxCollider::size, &BoxCollider::SetSize>(s, "size");
    s.EndClass();
}

void RegisterSphereCollider(LuaState& s) {
    using engine::SphereCollider;
    BeginComponent<SphereCollider, Collider>(s, "SphereCollider");
    Var<&SphereCollider::center, &SphereCollider::SetCenter>(s, "center");
    Var<&SphereCollider::radius, &SphereCollider::SetRadius>(s, "radius");
    s.EndClass();
}

void RegisterCapsuleCollider(LuaState& s) {
    using engine::CapsuleCollider;
    BeginComponent<CapsuleCollider, Collider>(s, "CapsuleCollider");
    Var<&CapsuleCollider::center, &CapsuleCollider::SetCenter>(s, "center");
    Var<&CapsuleCollider::radius, &CapsuleCollider::SetRadius>(s, "radius");
    Var<&CapsuleCollider::height, &CapsuleCollider::SetHeight>(s, "height");
    // The capsule alone among these shapes has a direction, which goes with its height and radius.
    Var<&CapsuleCollider::direction, &CapsuleCollider::SetDirection>(s, "direction");
    s.EndClass();
}

void RegisterMeshCollider(LuaState& s) {
    using engine::MeshCollider;
    BeginComponent<MeshCollider, Collider>(s, "MeshCollider");
    // The geometry is replaced through this call. The vertices and triangles below are read-only,
    // so editing the values a script got from them assigns nothing back.
    Fn<&MeshCollider::SetMesh>(s, "SetMesh");
    Var<&MeshCollider::vertices>(s, "vertices");
    Var<&MeshCollider::triangles>(s, "triangles");
    s.EndClass();
}

}  // namespace lua::engine_wrap
