// OrbitEngine.Physics2D and the 2D colliders.

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::Vector2;
}  // namespace

// Everything here is static: queries told apart by argument count, then settings that belong to
// Physics2D as a whole and not to a single call.
void RegisterPhysics2D(LuaState& s) {
    BeginClass<Physics2D, RootObject>(s, "Physics2D");
    // The mask arrives as a LayerMask and is unpacked to its value for the engine. Without one,
    // the engine's own default applies.
    s.RegFunction("OverlapPoint",
                  Overloads<Static<[](Vector2 p) { return Physics2D::OverlapPoint(p); }>,
                            Static<[](Vector2 p, LayerMask m) { return Physics2D::OverlapPoint(p, m.value); }>>::Call);
    s.RegFunction(
        "OverlapPointAll",
        Overloads<Static<[](Vector2 p) { return Physics2D::OverlapPointAll(p); }>,
                  Static<[](Vector2 p, LayerMask m) { return Physics2D::OverlapPointAll(p, m.value); }>>::Call);
    // The third argument is the distance and the fourth is the mask, so a mask cannot be given
    // without a distance. Raycast(o, d, 10, mask) takes the last form.
    s.RegFunction("Raycast",
                  Overloads<Static<[](Vector2 o, Vector2 d) { return Physics2D::Raycast(o, d); }>,
                            Static<[](Vector2 o, Vector2 d, float dist) { return Physics2D::Raycast(o, d, dist); }>,
                            Static<[](Vector2 o, Vector2 d, float dist, LayerMask m) {
                                return Physics2D::Raycast(o, d, dist, m.value);
                            }>>::Call);
    s.RegFunction("RaycastAll",
                  Overloads<Static<[](Vector2 o, Vector2 d) { return Physics2D::RaycastAll(o, d); }>,
                            Static<[](Vector2 o, Vector2 d, float dist) { return Physics2D::RaycastAll(o, d, dist); }>,
                            Static<[](Vector2 o, Vector2 d, float dist, LayerMask m) {
                                return Physics2D::RaycastAll(o, d, dist, m.value);
                            }>>::Call);
    // A linecast has both end points and needs no distance, so here the mask comes third and not
    // fourth as in Raycast.
    s.RegFunction(
        "Linecast",
        Overloads<Static<[](Vector2 a, Vector2 b) { return Physics2D::Linecast(a, b); }>,
                  Static<[](Vector2 a, Vector2 b, LayerMask m) { return Physics2D::Linecast(a, b, m.value); }>>::Call);
    Var<&Physics2D::queriesHitTriggers, &Physics2D::SetQueriesHitTriggers>(s, "queriesHitTriggers");
    Var<&Physics2D::queriesStartInColliders, &Physics2D::SetQueriesStartInColliders>(s, "queriesStartInColliders");
    s.EndClass();
}

void RegisterCollider2D(LuaState& s) {
    // The base is Component and not Behaviour, so enabled has to be registered on this class
    // itself.
    BeginComponent<Collider2D, engine::Component>(s, "Collider2D");
    // This asks one collider about a point, while the static Physics2D.OverlapPoint takes no
    // collider.
    Fn<&Collider2D::OverlapPoint>(s, "OverlapPoint");
    Var<&Collider2D::enabled, &Collider2D::SetEnabled>(s, "enabled");
    Var<&Collider2D::isTrigger, &Collider2D::SetIsTrigger>(s, "isTrigger");
    Var<&Collider2D::offset, &Collider2D::SetOffset>(s, "offset");
    // Has no setter, unlike the offset above and the size or radius in the derived classes.
    Var<&Collider2D::bounds>(s, "bounds");
    s.EndClass();
}

void RegisterBoxCollider2D(LuaState& s) {
    // Collider2D is the base, so offset, isTrigger and enabled are inherited and just the size is
    // added. The circle below does the same with its radius.
    BeginComponent<BoxCollider2D, Collider2D>(s, "BoxCollider2D");
    Var<&BoxCollider2D::size, &BoxCollider2D::SetSize>(s, "size");
    s.EndClass();
}

void RegisterCircleCollider2D(LuaState& s) {
    BeginComponent<CircleCollider2D, Collider2D>(s, "CircleCollider2D");
    Var<&CircleCollider2D::radius, &CircleCollider2D::SetRadius>(s, "radius");
    s.EndClass();
}

}  // namespace lua::engine_wrap
