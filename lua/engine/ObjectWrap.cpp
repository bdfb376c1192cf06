// OrbitEngine.Object, Component and Behaviour: the base of every engine object and the component
// model.

#include <memory>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {

using engine::Behaviour;
using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Instantiate of a component copies its object and returns the copy's matching component.
Object* InstantiateAny(Object* original, Transform* parent) {
    // The static type is just Object, so the real kind is found by casting. A null original fails
    // both casts, because dynamic_cast of null gives null, and ends at the throw like any object
    // that is neither a GameObject nor a Component.
    if (auto* go = dynamic_cast<GameObject*>(original)) return Object::Instantiate(go, parent);
    if (auto* c = dynamic_cast<Component*>(original)) return Object::InstantiateComponent(c, parent);
    throw std::runtime_error("Instantiate: only scene objects and components can be copied");
}

// Walks the live objects and pushes the first component that matches the type in argument 1. When
// nothing matches, found is still null and that is what gets pushed.
int FindObjectOfType(lua_State* L) {
    TypeArg type = ReadTypeArg(L, 1);
    // The flag is optional. The count is tested first, so a call with the type alone never reads
    // index 2 and leaves inactive objects out.
    bool inactive = lua_gettop(L) >= 2 && ReadBoolean(L, 2);
    Component* found = nullptr;
    // The visitor's return value steers the walk: true asks for the next object and false ends it.
    Object::VisitObjects(inactive, [&](Object* o) {
        auto* c = dynamic_cast<Component*>(o);
        // Objects that are not components, and components without a GameObject, are passed over.
        // The lookup below needs a GameObject to ask.
        if (c == nullptr || c->gameObject() == nullptr) return true;
        if (type.ops && type.ops->get) {
            // A bound type is tested by asking the object for its component of that type and
            // checking that the answer is this very one. If an object holds A and B of the type
            // and get returns A, visiting B matches nothing and the walk goes on until it meets A.
            if (type.ops->get(c->gameObject()) == c) found = c;
        } else if (c->registeredTypeName() == type.name) {
            // Without a typed lookup the registered name must be equal to the requested one, so a
            // component registered under a derived type's name does not match its base's name
            // here.
            found = c;
        }
        return found == nullptr;
    });
    Stack<Component*>::Push(L, found);
    return 1;
}
// This wrapper, not the bare body, is what RegisterObject registers. The description below is
// filed under the same pointer, so both must keep naming this function.
int FindObjectOfTypeEntry(lua_State* L) { return Protected(L, FindObjectOfType); }
[[maybe_unused]] const bool kFindDescribed = FileDescription(&FindObjectOfTypeEntry, Calling::Static, [] {
    return WithOptional("System.Type", {"boolean"}, "OrbitEngine.Component");
});

}  // namespace

void RegisterObject(LuaState& s) {
    BeginClass<Object, RootObject>(s, "Object");
    // The overloads differ in argument count: the object alone, or the object and a delay.
    s.RegFunction("Destroy", Overloads<Static<[](Object* o) { Object::Destroy(o); }>,
                                       Static<[](Object* o, float delay) { Object::Destroy(o, delay); }>>::Call);
    StaticFn<&Object::DestroyImmediate>(s, "DestroyImmediate");
    StaticFn<&Object::DontDestroyOnLoad>(s, "DontDestroyOnLoad");
    // The first two forms accept any Object and leave the sorting to InstantiateAny, so they work
    // for components too. The forms with a position and rotation take a GameObject and call the
    // engine directly.
    s.RegFunction("Instantiate",
                  Overloads<Static<[](Object* o) { return InstantiateAny(o, nullptr); }>,
                            Static<[](Object* o, Transform* parent) { return InstantiateAny(o, parent); }>,
                            Static<[](GameObject* o, Vector3 p, Quaternion q) { return Object::Instantiate(o, p, q); }>,
                            Static<[](GameObject* o, Vector3 p, Quaternion q, Transform* parent) {
                                return Object::Instantiate(o, p, q, parent);
                            }>>::Call);
    s.RegFunction("FindObjectOfType", &FindObjectOfTypeEntry);
    Fn<&Object::GetInstanceID>(s, "GetInstanceID");
    s.RegFunction("ToString", Method<[](Object& o) { return o.name(); }>::Call);
    // The name arrives as an owned string, so it can be moved into the engine object without a
    // second copy.
    Var<&Object::name, [](Object& o, std::string n) { o.SetName(std::move(n)); }>(s, "name");
    s.EndClass();
}

namespace {

// Expects the type at index 2, after self, and a non-null object, which GameObjectComponentQuery
// checks before calling. A type with no bound operations is looked up by name, so it can still be
// found.
int GetComponentOf(lua_State* L, const GameObject* go) {
    TypeArg type = ReadTypeArg(L, 2);
    if (type.ops)
        Stack<Component*>::Push(L, type.ops->get(go));
    else
        Stack<Component*>::Push(L, go->GetComponent(type.name));
    return 1;
}

// Turns the component at index 1 into its GameObject for the shared queries. A nil self is an
// error, but a component with no object returns null, which the query then answers with nil.
const GameObject* SelfObject(lua_State* L) {
    Component* c = ReadObject<Component>(L, 1);
    if (c == nullptr) ThrowNilIndex(L);
    return c->gameObject();
}

}  // namespace

int GameObjectComponentQuery(lua_State* L, const GameObject* go, ComponentQuery query) {
    // This comes before the argument checks, so a missing object gives nil for every kind of
    // query. The list queries also return nil here and not an empty list.
    if (go == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    int n = lua_gettop(L);
    if (query == ComponentQuery::One) {
        // Self and the type make two, so GetComponent takes exactly one argument from the script
        // and no inactive flag.
        if (n != 2) ThrowCountError(L);
        return GetComponentOf(L, go);
    }
    // The other queries allow one optional boolean after the type, so n is 2 without it and 3 with
    // it.
    if (n < 2 || n > 3) ThrowCountError(L);
    TypeArg type = ReadTypeArg(L, 2);
    bool inactive = n == 3 && ReadBoolean(L, 3);
    // The remaining queries all go through the type's operations table. There is no lookup by name
    // to fall back on as in GetComponentOf, so an unbound type has to stop here, before ops is
    // dereferenced.
    if (type.ops == nullptr) throw std::runtime_error("GetComponents: " + type.name + " is not a bound component type");
    switch (query) {
        case ComponentQuery::All:
            Stack<std::vector<Component*>>::Push(L, type.ops->getAll(go));
            break;
        case ComponentQuery::InChildren:
            Stack<Component*>::Push(L, type.ops->inChildren(go, inactive));
            break;
        case ComponentQuery::AllInChildren:
            Stack<std::vector<Component*>>::Push(L, type.ops->allInChildren(go, inactive));
            break;
        case ComponentQuery::InParent:
            Stack<Component*>::Push(L, type.ops->inParent(go, inactive));
            break;
        // Already answered above, so this case is never reached. It keeps the switch complete over
        // the enumeration.
        case ComponentQuery::One:
            break;
    }
    return 1;
}

void RegisterComponent(LuaState& s) {
    BeginComponent<Component, Object>(s, "Component");
    // The queries shared with GameObject find their target through SelfObject, so a component
    // answers for the object it sits on.
    RegisterComponentQueries<&SelfObject>(s);
    s.RegFunction("CompareTag", Method<[](Component& c, std::string_view tag) { return c.CompareTag(tag); }>::Call);
    RegisterMessages<Component>(s);
    Var<&Component::gameObject>(s, "gameObject");
    Var<&Component::transform>(s, "transform");
    Var<[](Component& c) { return c.tag(); },
        [](Component& c, std::string t) {
            // The tag belongs to the GameObject. Assigning it on a component that has no object
            // does nothing.
            if (c.gameObject()) c.gameObject()->SetTag(std::move(t));
        }>(s, "tag");
    s.EndClass();
}

void RegisterBehaviour(LuaState& s) {
    BeginComponent<Behaviour, Component>(s, "Behaviour");
    // The name is taken as an owned string and moved on, because the call happens later, when the
    // Lua argument may be gone. CancelInvoke and IsInvoking need it just during their own call and
    // take a view.
    s.RegFunction("Invoke",
                  Method<[](Behaviour& b, std::string name, float delay) { b.Invoke(std::move(name), delay); }>::Call);
    s.RegFunction("InvokeRepeating", Method<[](Behaviour& b, std::string name, float delay, float rate) {
                      b.InvokeRepeating(std::move(name), delay, rate);
                  }>::Call);
    s.RegFunction("CancelInvoke", Overloads<Method<[](Behaviour& b) { b.CancelInvoke(); }>,
                                            Method<[](Behaviour& b, std::string_view n) { b.CancelInvoke(n); }>>::Call);
    s.RegFunction("IsInvoking",
                  Overloads<Method<[](Behaviour& b) { return b.IsInvoking(); }>,
                            Method<[](Behaviour& b, std::string_view n) { return b.IsInvoking(n); }>>::Call);
    // A routine a system class returned unstarted runs on this behaviour; started once only.
    s.RegFunction("StartCoroutine", Method<[](Behaviour& b, engine::PendingRoutine* routine) {
                      // Take hands the routine over, so validity must be tested before it. Passing
                      // the same routine a second time, or nil, ends in this error.
                      if (routine == nullptr || !routine->valid()) throw std::runtime_error("the routine has been started already");
                      // The running coroutine is returned to the script in shared ownership. That
                      // handle is what StopCoroutine expects back.
                      return std::make_shared<engine::Coroutine>(b.StartCoroutine(routine->Take()));
                  }>::Call);
    s.RegFunction("StopCoroutine", Method<[](Behaviour& b, engine::Coroutine* running) {
                      // A nil handle is ignored, so a script may stop a coroutine it never
                      // started.
                      if (running != nullptr) b.StopCoroutine(*running);
                  }>::Call);
    s.RegFunction("StopAllCoroutines", Method<&Behaviour::StopAllCoroutines>::Call);
    Var<&Behaviour::enabled, &Behaviour::SetEnabled>(s, "enabled");
    Var<&Behaviour::isActiveAndEnabled>(s, "isActiveAndEnabled");
    s.EndClass();
}

}  // namespace lua::engine_wrap
