// OrbitEngine.Transform and the Space enumeration.

#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;
}  // namespace

// Binds the Transform component. Members with a single signature are passed directly by address,
// while those with several call forms go through lambdas grouped in Overloads, one lambda for each
// form. Within such a group the argument count separates some forms and the argument types
// separate the rest, so a new form must differ from the others in at least one of the two.
void RegisterTransform(LuaState& s) {
    BeginComponent<Transform, engine::Component>(s, "Transform");
    // With one argument, the choice made by the stays flag is left to the engine.
    s.RegFunction("SetParent",
                  Overloads<Method<[](Transform& t, Transform* p) { t.SetParent(p); }>,
                            Method<[](Transform& t, Transform* p, bool stays) { t.SetParent(p, stays); }>>::Call);
    Fn<&Transform::GetChild>(s, "GetChild");
    Fn<&Transform::GetSiblingIndex>(s, "GetSiblingIndex");
    Fn<&Transform::SetSiblingIndex>(s, "SetSiblingIndex");
    Fn<&Transform::SetAsFirstSibling>(s, "SetAsFirstSibling");
    Fn<&Transform::SetAsLastSibling>(s, "SetAsLastSibling");
    // The lambda takes the path as a string_view and returns whatever Find gives for it.
    s.RegFunction("Find", Method<[](Transform& t, std::string_view path) { return t.Find(path); }>::Call);
    Fn<&Transform::IsChildOf>(s, "IsChildOf");
    Fn<&Transform::DetachChildren>(s, "DetachChildren");
    Fn<&Transform::SetPositionAndRotation>(s, "SetPositionAndRotation");
    Fn<&Transform::TransformPoint>(s, "TransformPoint");
    Fn<&Transform::InverseTransformPoint>(s, "InverseTransformPoint");
    Fn<&Transform::TransformDirection>(s, "TransformDirection");
    Fn<&Transform::InverseTransformDirection>(s, "InverseTransformDirection");
    Fn<&Transform::TransformVector>(s, "TransformVector");
    Fn<&Transform::InverseTransformVector>(s, "InverseTransformVector");
    // The second and third forms both take two arguments and differ just in the type of the
    // second, a Space or another Transform. Three plain numbers are packed into a vector, so
    // Translate(1, 0, 0) equals passing the vector (1, 0, 0).
    s.RegFunction("Translate", Overloads<Method<[](Transform& t, Vector3 v) { t.Translate(v); }>,
                                         Method<[](Transform& t, Vector3 v, Space space) { t.Translate(v, space); }>,
                                         Method<[](Transform& t, Vector3 v, Transform* rel) { t.Translate(v, rel); }>,
                                         Method<[](Transform& t, float x, float y, float z) {
                                             t.Translate({x, y, z});
                                         }>>::Call);
    // Count alone does not settle these five forms. With two arguments the second is either a
    // Space or an angle, and with three the first is either a number or an axis vector.
    s.RegFunction(
        "Rotate",
        Overloads<
            Method<[](Transform& t, Vector3 e) { t.Rotate(e); }>,
            Method<[](Transform& t, Vector3 e, Space space) { t.Rotate(e, space); }>,
            Method<[](Transform& t, Vector3 axis, float angle) { t.Rotate(axis, angle); }>,
            Method<[](Transform& t, float x, float y, float z) {
                // Naming Vector3 sends the three numbers to the same call as the single-vector
                // form.
                t.Rotate(Vector3{x, y, z});
            }>,
            Method<[](Transform& t, Vector3 axis, float angle, Space space) { t.Rotate(axis, angle, space); }>>::Call);
    Fn<&Transform::RotateAround>(s, "RotateAround");
    // The target is either a Transform or a point, each with an optional up vector. Forms of equal
    // length differ in the type of the first argument.
    s.RegFunction("LookAt", Overloads<Method<[](Transform& t, Transform* target) { t.LookAt(target); }>,
                                      Method<[](Transform& t, Vector3 p) { t.LookAt(p); }>,
                                      Method<[](Transform& t, Transform* target, Vector3 up) { t.LookAt(target, up); }>,
                                      Method<[](Transform& t, Vector3 p, Vector3 up) { t.LookAt(p, up); }>>::Call);
    // Assigning parent runs the same one-argument call as SetParent, so t.parent = p and
    // t:SetParent(p) behave alike. The two-argument form is reachable just through the function.
    Var<&Transform::parent, [](Transform& t, Transform* p) { t.SetParent(p); }>(s, "parent");
    Var<&Transform::root>(s, "root");
    Var<&Transform::childCount>(s, "childCount");
    Var<&Transform::position, &Transform::SetPosition>(s, "position");
    Var<&Transform::localPosition, &Transform::SetLocalPosition>(s, "localPosition");
    Var<&Transform::rotation, &Transform::SetRotation>(s, "rotation");
    Var<&Transform::localRotation, &Transform::SetLocalRotation>(s, "localRotation");
    Var<&Transform::eulerAngles, &Transform::SetEulerAngles>(s, "eulerAngles");
    Var<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(s, "localEulerAngles");
    Var<&Transform::localScale, &Transform::SetLocalScale>(s, "localScale");
    // Has no setter, so a script that wants another scale assigns localScale.
    Var<&Transform::lossyScale>(s, "lossyScale");
    // The three axis directions can be assigned as well as read, each through its own engine
    // setter.
    Var<&Transform::forward, &Transform::SetForward>(s, "forward");
    Var<&Transform::right, &Transform::SetRight>(s, "right");
    Var<&Transform::up, &Transform::SetUp>(s, "up");
    // Both matrices have getters alone. Changes go in through the position, rotation and scale
    // fields.
    Var<&Transform::localToWorldMatrix>(s, "localToWorldMatrix");
    Var<&Transform::worldToLocalMatrix>(s, "worldToLocalMatrix");
    Var<&Transform::hasChanged, &Transform::SetHasChanged>(s, "hasChanged");
    s.EndClass();
}

// Registers the names for the Space values that Translate and Rotate accept. Each pair ties a
// script name to its engine constant.
void RegisterSpace(LuaState& s) { RegisterEnum<Space>(s, "Space", {{"World", Space::World}, {"Self", Space::Self}}); }

}  // namespace lua::engine_wrap
