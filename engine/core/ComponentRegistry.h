#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/JsonValues.h"
#include "engine/core/Ref.h"

namespace engine {

// Translates references between the objects of one document or one copied tree and their JSON
// form. In a document a reference is {"ref": id} with the id of an object or component of the
// same document; null is no reference. A copy made by Instantiate also keeps references to
// objects outside the copied tree ({"ext": n}).
class ObjectRefs {
public:
    virtual ~ObjectRefs() = default;
    virtual nlohmann::json Write(const Object* obj) = 0;
    virtual Object* Read(const nlohmann::json& j) = 0;
};

struct ComponentType;

namespace detail {
// "type" and "id" are the document's own keys of a component entry: a field of either name would
// read the entry's type name or reference id instead of its value, and overwrite them when saved.
void CheckFieldName(const std::string& typeName, const std::string& fieldName);
// A derived type's field may not take the name of one of its bases' fields: the document would
// hold one member for two values.
void CheckInheritedName(const ComponentType& type, const std::string& fieldName);

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class T>
struct IsRefVector : std::false_type {};
template <class U>
struct IsRefVector<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
};

// A reference read from a document to the wanted type: a GameObject given for a component field
// means that object's component of the type, a component given for a GameObject field its object.
template <class U>
U* Coerce(Object* obj);
}  // namespace detail

// One field of a registered type: read it into JSON, write JSON into it. A reference field (one
// Ref, or a list of them) also says which objects it can hold, for code that walks the registry.
struct FieldCodec {
    enum class Kind { Value, Reference, ReferenceList };
    std::string name;
    std::function<nlohmann::json(const Component&, ObjectRefs&)> read;
    std::function<void(Component&, const nlohmann::json&, ObjectRefs&)> write;
    Kind kind = Kind::Value;
    std::function<bool(const Object&)> accepts;
};

// A component type another one needs on its object: whether the object has one, and how to make
// one (a new, unattached component, phase mask set).
struct RequiredComponent {
    std::type_index type = typeid(void);
    std::function<bool(const GameObject&)> present;
    std::function<std::shared_ptr<Component>()> make;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    // The registered type this one derives from (Register<T, Base>), else null. The first
    // `inheritedFields` of `fields` are the base's, as they stood when this type was registered.
    const ComponentType* base = nullptr;
    std::size_t inheritedFields = 0;
    bool isTransform = false;
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldCodec> fields;
    // Added first, in this order, where missing when a component of this type is added.
    std::vector<RequiredComponent> required;
};

// Type name → factory and field codecs, for object templates, scene documents and Instantiate.
// There is no reflection: each type lists the fields it wants copied and loaded.
class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : type_(type) {}

        // A data member: values through nlohmann::json conversions (engine math types included),
        // Ref<U> and std::vector<Ref<U>> as references.
        template <class M>
        Builder& Field(std::string name, M T::*member);

        // A getter/setter pair: getter(const T&) -> V, setter(T&, V).
        template <class Getter, class Setter>
        Builder& Property(std::string name, Getter getter, Setter setter);

        // An object that gets a T gets an R first when it has none (a class derived from R
        // counts); R's own requirements are added before it.
        template <class R>
            requires std::is_base_of_v<Component, R> && (!std::is_base_of_v<Transform, R>)
        Builder& Require();

    private:
        ComponentType& type_;
    };

    // Registers T under `name` (re-registering replaces the fields). Behaviours get an "enabled"
    // field of their own.
    template <class T>
        requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static Builder<T> Register(std::string name);

    // Registers T as derived from the registered type Base: T's fields are Base's (Base's own
    // base's first), in Base's order, then those the builder adds; it requires what Base requires.
    // Base not registered, or a builder field named as a base field, throws std::logic_error.
    template <class T, class Base>
        requires std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, T> && (!std::is_same_v<T, Base>) &&
                 std::is_default_constructible_v<T>
    static Builder<T> Register(std::string name);

    // By the registered name, or by the name with a module added or dropped: a type registered as
    // "uTools.MyTween" answers to "MyTween", one registered as "Image" to "OrbitEngine.UI.Image".
    // Null for an unknown name and for one that would answer to two types.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_index& type);
    static const ComponentType* Find(const Component& c) { return Find(std::type_index(typeid(c))); }
    // Every registered type, in the order first registered.
    static std::vector<const ComponentType*> All();

    // Makes an unattached component of the type, phase mask set, not yet awake.
    static std::shared_ptr<Component> Make(const ComponentType& type);

    // Writes the component's registered fields as members of `out`.
    static void ReadFields(const Component& c, nlohmann::json& out, ObjectRefs& refs);
    // Applies members of `in` to the component's fields; a field that fails to convert is
    // reported and left as it was.
    static void WriteFields(Component& c, const nlohmann::json& in, ObjectRefs& refs);

private:
    static ComponentType& Slot(std::string name, std::type_index type);
    // The slot of a derived type, started with the base's fields and requirements.
    static ComponentType& DerivedSlot(std::string name, std::type_index type, std::type_index base);
    template <class T>
    static void SetMake(ComponentType& type);
};

// ---- template definitions

namespace detail {
template <class U>
U* Coerce(Object* obj) {
    if (obj == nullptr) return nullptr;
    if (U* direct = dynamic_cast<U*>(obj)) return direct;
    if constexpr (std::is_base_of_v<Component, U>) {
        if (auto* go = dynamic_cast<GameObject*>(obj)) return go->GetComponent<U>();
        if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->GetComponent<U>() : nullptr;
    }
    if constexpr (std::is_same_v<U, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject();
    }
    return nullptr;
}

template <class V>
void Describe(FieldCodec& codec) {
    if constexpr (IsRef<V>::value || IsRefVector<V>::value) {
        using Target = typename std::conditional_t<IsRef<V>::value, IsRef<V>, IsRefVector<V>>::Target;
        codec.kind = IsRef<V>::value ? FieldCodec::Kind::Reference : FieldCodec::Kind::ReferenceList;
        codec.accepts = [](const Object& o) { return dynamic_cast<const Target*>(&o) != nullptr; };
    }
}

template <class V>
nlohmann::json EncodeValue(const V& value, ObjectRefs& refs) {
    if constexpr (IsRef<V>::value) {
        return refs.Write(value.get());
    } else if constexpr (IsRefVector<V>::value) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& r : value) arr.push_back(refs.Write(r.get()));
        return arr;
    } else {
        return nlohmann::json(value);
    }
}

template <class V>
V DecodeValue(const nlohmann::json& j, ObjectRefs& refs) {
    if constexpr (IsRef<V>::value) {
        return V(Coerce<typename IsRef<V>::Target>(refs.Read(j)));
    } else if constexpr (IsRefVector<V>::value) {
        V out;
        for (const auto& e : j) out.emplace_back(Coerce<typename IsRefVector<V>::Target>(refs.Read(e)));
        return out;
    } else {
        return j.get<V>();
    }
}
}  // namespace detail

template <class T>
template <class M>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(std::string name, M T::*member) {
    detail::CheckFieldName(type_.name, name);
    detail::CheckInheritedName(type_, name);
    type_.fields.push_back(FieldCodec{
        std::move(name),
        [member](const Component& c, ObjectRefs& refs) {
            return detail::EncodeValue<M>(static_cast<const T&>(c).*member, refs);
        },
        [member](Component& c, const nlohmann::json& j, ObjectRefs& refs) {
            static_cast<T&>(c).*member = detail::DecodeValue<M>(j, refs);
        },
        FieldCodec::Kind::Value, nullptr});
    detail::Describe<M>(type_.fields.back());
    return *this;
}

template <class T>
template <class Getter, class Setter>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Property(std::string name, Getter getter,
                                                                       Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    detail::CheckFieldName(type_.name, name);
    detail::CheckInheritedName(type_, name);
    type_.fields.push_back(FieldCodec{
        std::move(name),
        [getter](const Component& c, ObjectRefs& refs) {
            return detail::EncodeValue<V>(getter(static_cast<const T&>(c)), refs);
        },
        [setter](Component& c, const nlohmann::json& j, ObjectRefs& refs) {
            setter(static_cast<T&>(c), detail::DecodeValue<V>(j, refs));
        },
        FieldCodec::Kind::Value, nullptr});
    detail::Describe<V>(type_.fields.back());
    return *this;
}

template <class T>
template <class R>
    requires std::is_base_of_v<Component, R> && (!std::is_base_of_v<Transform, R>)
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Require() {
    static_assert(!std::is_same_v<T, R>, "a component type cannot require itself");
    for (const auto& r : type_.required) {
        if (r.type == std::type_index(typeid(R))) return *this;
    }
    type_.required.push_back(RequiredComponent{
        std::type_index(typeid(R)), [](const GameObject& go) { return go.GetComponent<R>() != nullptr; },
        [] {
            if (const ComponentType* registered = ComponentRegistry::Find(std::type_index(typeid(R)))) {
                return ComponentRegistry::Make(*registered);
            }
            auto c = std::make_shared<R>();
            PrepareNewComponent<R>(*c);
            return std::static_pointer_cast<Component>(c);
        }});
    return *this;
}

template <class T>
void ComponentRegistry::SetMake(ComponentType& type) {
    type.isTransform = std::is_base_of_v<Transform, T>;
    type.make = [] {
        auto c = std::make_shared<T>();
        PrepareNewComponent<T>(*c);
        return std::static_pointer_cast<Component>(c);
    };
}

template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
ComponentRegistry::Builder<T> ComponentRegistry::Register(std::string name) {
    ComponentType& type = Slot(std::move(name), std::type_index(typeid(T)));
    type.base = nullptr;
    type.inheritedFields = 0;
    type.fields.clear();
    type.required.clear();
    SetMake<T>(type);
    Builder<T> builder(type);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        builder.Property(
            "enabled", [](const T& b) { return b.enabled(); }, [](T& b, bool v) { b.SetEnabled(v); });
    }
    return builder;
}

// The base's codecs cast the component to Base, which a T is; a behaviour's "enabled" comes with
// its base's fields.
template <class T, class Base>
    requires std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, T> && (!std::is_same_v<T, Base>) &&
             std::is_default_constructible_v<T>
ComponentRegistry::Builder<T> ComponentRegistry::Register(std::string name) {
    ComponentType& type = DerivedSlot(std::move(name), std::type_index(typeid(T)), std::type_index(typeid(Base)));
    SetMake<T>(type);
    return Builder<T>(type);
}

}  // namespace engine
