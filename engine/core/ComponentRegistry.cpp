#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct RegistryState {
    std::vector<std::unique_ptr<ComponentType>> types;  // stable addresses
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    // The registered names by their class part (after the last dot), for the names that qualify
    // or drop a module.
    std::unordered_map<std::string, std::vector<ComponentType*>> byClassPart;
};

std::string_view ClassPart(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// `inner` is `outer` or the end of it after a dot: "Text" of "OrbitEngine.UI.Text".
bool EndsDotted(std::string_view outer, std::string_view inner) {
    return outer == inner ||
           (outer.size() > inner.size() && outer.ends_with(inner) && outer[outer.size() - inner.size() - 1] == '.');
}

void IndexName(RegistryState& s, ComponentType* type) { s.byClassPart[std::string(ClassPart(type->name))].push_back(type); }
void UnindexName(RegistryState& s, ComponentType* type) {
    auto& list = s.byClassPart[std::string(ClassPart(type->name))];
    list.erase(std::remove(list.begin(), list.end(), type), list.end());
}

RegistryState& State() {
    static RegistryState* state = new RegistryState();
    return *state;
}
}  // namespace

ComponentType& ComponentRegistry::Slot(std::string name, std::type_index type) {
    RegistryState& s = State();
    if (auto it = s.byType.find(type); it != s.byType.end()) {
        ComponentType* existing = it->second;
        if (existing->name != name) {
            s.byName.erase(existing->name);
            UnindexName(s, existing);
            existing->name = name;
            s.byName[name] = existing;
            IndexName(s, existing);
        }
        return *existing;
    }
    auto slot = std::make_unique<ComponentType>();
    slot->name = name;
    slot->type = type;
    ComponentType* raw = slot.get();
    s.types.push_back(std::move(slot));
    s.byName[std::move(name)] = raw;
    s.byType.emplace(type, raw);
    IndexName(s, raw);
    return *raw;
}

ComponentType& ComponentRegistry::DerivedSlot(std::string name, std::type_index type, std::type_index baseType) {
    const ComponentType* registeredBase = Find(baseType);
    if (registeredBase == nullptr) {
        throw std::logic_error(base::Format("{0}: its base type is not registered", name));
    }
    ComponentType& slot = Slot(std::move(name), type);
    slot.base = registeredBase;
    slot.fields = registeredBase->fields;
    slot.inheritedFields = slot.fields.size();
    slot.required = registeredBase->required;
    return slot;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (const auto& t : State().types) out.push_back(t.get());
    return out;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    RegistryState& s = State();
    if (auto it = s.byName.find(std::string(name)); it != s.byName.end()) return it->second;
    // A type is registered under one name, its Lua path (`uTools.uTweenAlpha`) or its bare class
    // name (the engine's `Image`); a document or a script may use the other. The name answers to
    // the one type it qualifies or shortens; none when two would.
    auto candidates = s.byClassPart.find(std::string(ClassPart(name)));
    if (candidates == s.byClassPart.end()) return nullptr;
    const ComponentType* found = nullptr;
    for (const ComponentType* type : candidates->second) {
        if (!EndsDotted(name, type->name) && !EndsDotted(type->name, name)) continue;
        if (found != nullptr) return nullptr;
        found = type;
    }
    return found;
}

const ComponentType* ComponentRegistry::Find(const std::type_index& type) {
    auto& byType = State().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::shared_ptr<Component> ComponentRegistry::Make(const ComponentType& type) {
    auto c = type.make();
    c->registeredType_ = &type;
    return c;
}

void detail::CheckFieldName(const std::string& typeName, const std::string& fieldName) {
    if (fieldName == "type" || fieldName == "id") {
        throw std::logic_error(base::Format("{0}: a field cannot be named '{1}' (a document key of every component)",
                                            typeName, fieldName));
    }
}

void detail::CheckInheritedName(const ComponentType& type, const std::string& fieldName) {
    for (std::size_t i = 0; i < type.inheritedFields; ++i) {
        if (type.fields[i].name == fieldName) {
            throw std::logic_error(base::Format("{0}: field '{1}' is already a field of its base {2}", type.name,
                                                fieldName, type.base ? type.base->name : std::string()));
        }
    }
}

void ComponentRegistry::ReadFields(const Component& c, nlohmann::json& out, ObjectRefs& refs) {
    const ComponentType* type = Find(c);
    if (type == nullptr) return;
    for (const auto& field : type->fields) out[field.name] = field.read(c, refs);
}

void ComponentRegistry::WriteFields(Component& c, const nlohmann::json& in, ObjectRefs& refs) {
    const ComponentType* type = Find(c);
    if (type == nullptr || !in.is_object()) return;
    for (const auto& field : type->fields) {
        auto it = in.find(field.name);
        if (it == in.end()) continue;
        try {
            field.write(c, *it, refs);
        } catch (const std::exception& e) {
            Debug::LogError(base::Format("{0}.{1}: {2}", type->name, field.name, e.what()), &c);
        }
    }
}

const std::string& Component::registeredTypeName() const {
    static const std::string none;
    if (registeredType_ == nullptr) registeredType_ = ComponentRegistry::Find(*this);
    return registeredType_ ? registeredType_->name : none;
}

namespace {
// Adds what `type` requires and `go` lacks, each after its own requirements. `open` holds the types
// whose requirements are being added, so a cycle of requirements ends instead of recursing.
void EnsureRequired(GameObject& go, const ComponentType& type, std::vector<std::type_index>& open,
                    const std::function<void(std::shared_ptr<Component>)>& attach) {
    open.push_back(type.type);
    for (const RequiredComponent& r : type.required) {
        if (r.present(go) || std::find(open.begin(), open.end(), r.type) != open.end()) continue;
        if (const ComponentType* inner = ComponentRegistry::Find(r.type)) EnsureRequired(go, *inner, open, attach);
        if (!r.present(go)) attach(r.make());
    }
    open.pop_back();
}
}  // namespace

void GameObject::AddRequiredComponents(const std::type_index& type) {
    const ComponentType* registered = ComponentRegistry::Find(type);
    if (registered == nullptr || registered->required.empty()) return;
    std::vector<std::type_index> open;
    EnsureRequired(*this, *registered, open, [this](std::shared_ptr<Component> c) { AddAndAwake(std::move(c)); });
}

void GameObject::AttachRequiredComponents() {
    std::vector<const ComponentType*> types;
    for (const auto& c : components_) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        if (type != nullptr && !type->required.empty()) types.push_back(type);
    }
    std::vector<std::type_index> open;
    for (const ComponentType* type : types) {
        EnsureRequired(*this, *type, open, [this](std::shared_ptr<Component> c) { AttachComponent(std::move(c)); });
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (type == nullptr) {
        Debug::LogError(base::Format("AddComponent: no component type named '{0}'", typeName), this);
        return nullptr;
    }
    if (!type->isTransform) AddRequiredComponents(type->type);
    auto c = ComponentRegistry::Make(*type);
    Component* raw = c.get();
    if (type->isTransform) {
        ReplaceTransform(std::static_pointer_cast<Transform>(std::move(c)));
    } else {
        AddAndAwake(std::move(c));
    }
    return raw;
}

}  // namespace engine
