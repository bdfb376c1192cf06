// OrbitEngine.GameObject: creation, components by type, activity, layer and tag, finding.

#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {

using engine::Component;
using engine::GameObject;

// Reads the receiver from slot 1. A nil or destroyed object raises the nil-index error, so callers
// need no null check of their own.
const GameObject* Self(lua_State* L) {
    const GameObject* go = ReadObject<GameObject>(L, 1);
    if (go == nullptr) ThrowNilIndex(L);
    return go;
}

// Adds by the type argument in one of three ways. A type with an add operation uses it; a bound
// type without one, such as Collider, is refused; a type known only by name goes to the engine's
// lookup by name.
int AddComponentBody(lua_State* L) {
    if (lua_gettop(L) != 2) ThrowCountError(L);
    auto* go = const_cast<GameObject*>(Self(L));
    TypeArg type = ReadTypeArg(L, 2);
    Component* added = nullptr;
    if (type.ops && type.ops->add)
        added = type.ops->add(go);
    else if (type.ops)
        throw std::runtime_error("AddComponent: " + type.name + " cannot be added on its own");
    else
        added = go->AddComponent(type.name);
    Stack<Component*>::Push(L, added);
    return 1;
}
// The body reports errors by throwing C++ exceptions, so it is registered through Protected and
// not directly.
int AddComponent(lua_State* L) { return Protected(L, AddComponentBody); }
[[maybe_unused]] const bool kAddDescribed =
    FileDescription(&AddComponent, Calling::Instance, &Written<"(System.Type) -> OrbitEngine.Component">);

}  // namespace

// The registrations between BeginClass and EndClass belong to this class, so new members must go
// before EndClass.
void RegisterGameObject(LuaState& s) {
    BeginClass<GameObject, engine::Object>(s, "GameObject");
    s.RegFunction("AddComponent", &AddComponent);
    RegisterComponentQueries<&Self>(s);
    Fn<&GameObject::SetActive>(s, "SetActive");
    s.RegFunction("CompareTag", Method<[](GameObject& g, std::string_view t) { return g.CompareTag(t); }>::Call);
    RegisterMessages<GameObject>(s);
    StaticFn<[](std::string_view name) { return GameObject::Find(name); }>(s, "Find");
    StaticFn<[](std::string_view tag) { return GameObject::FindWithTag(tag); }>(s, "FindWithTag");
    StaticFn<[](std::string_view tag) { return GameObject::FindGameObjectWithTag(tag); }>(s, "FindGameObjectWithTag");
    StaticFn<[](std::string_view tag) { return GameObject::FindGameObjectsWithTag(tag); }>(s, "FindGameObjectsWithTag");
    // Two overloads: no arguments, or a name.
    s.RegFunction("New",
                  Constructors<Static<[] { return GameObject::Create(); }>,
                               Static<[](std::string name) { return GameObject::Create(std::move(name)); }>>::Call);
    // Variables given only a getter are read-only for scripts; layer and tag also have setters.
    Var<&GameObject::transform>(s, "transform");
    Var<&GameObject::activeSelf>(s, "activeSelf");
    Var<&GameObject::activeInHierarchy>(s, "activeInHierarchy");
    Var<&GameObject::layer, &GameObject::SetLayer>(s, "layer");
    Var<[](GameObject& g) { return g.tag(); }, [](GameObject& g, std::string t) { g.SetTag(std::move(t)); }>(s, "tag");
    Var<&GameObject::scene>(s, "scene");
    // Returns the object itself, so a script can write x.gameObject for an object and a component
    // alike.
    Var<[](GameObject* g) { return g; }>(s, "gameObject");
    s.EndClass();
}

}  // namespace lua::engine_wrap
