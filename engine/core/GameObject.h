#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

struct SceneData;

// Per-type set-up of a new component before it is attached (defined in Behaviour.h).
template <class T>
void PrepareNewComponent(Component& c);

// An object in a scene: a Transform (always the first component), further components in the
// order they were added, children in sibling order (through the Transform), an active flag, a
// layer, a tag and the scene it belongs to.
class GameObject final : public Object {
public:
    // Made by Create only; public for std::make_shared.
    struct Token {
        explicit Token() = default;
    };
    GameObject(Token, std::string name);
    ~GameObject() override;

    // A new root object in the active scene, with a plain Transform or a class derived from it.
    template <class TTransform = Transform>
        requires std::is_base_of_v<Transform, TTransform>
    static GameObject* Create(std::string name = "New Game Object") {
        auto go = CreateDetached(std::move(name));
        go->InstallTransform(std::make_shared<TTransform>());
        go->AttachToScene(nullptr);
        return go.get();
    }

    void SetName(std::string name) override;
    Transform* transform() const { return transform_; }

    // ---- components
    // Awake runs inside the call, OnEnable too when the object is active and the component
    // enabled. Adding a class derived from Transform replaces the object's transform, keeping its
    // pose and children.
    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Args&&... args);
    // By registered type name; null (error logged) when unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
        }
        return nullptr;
    }
    // By registered type name.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // ---- state
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Between the start and the end of its destruction.
    bool isBeingDestroyed() const { return destroying_; }
    // OnEnable/OnDisable run for every affected behaviour, in hierarchy order.
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene scene() const;

    // ---- finding (active objects in loaded scenes, hierarchy order)
    // By name, or by "a/b" path ("/a/b" anchors the first name at a root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // ---- messages: calls the registered handler of every component of this object (upwards:
    // and of its ancestors; broadcast: and of its descendants). Inactive objects are skipped.
    void SendMessage(std::string_view methodName, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view methodName, SendMessageOptions options) const {
        SendMessage(methodName, std::any{}, options);
    }
    void BroadcastMessage(std::string_view methodName, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view methodName, const std::any& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // ---- engine internals used by the runtime, scenes, instantiation and document loading
    // An object that belongs to no scene yet (the caller holds it until AttachToScene or
    // Transform::SetParent); components attached with AttachComponent come to life in AwakeTree.
    static std::shared_ptr<GameObject> CreateDetached(std::string name);
    void InstallTransform(std::shared_ptr<Transform> transform);
    void AttachToScene(SceneData* scene);  // null: the active scene
    void AttachComponent(std::shared_ptr<Component> component);
    // Attaches, not yet awake, each component that a component of this object requires (its
    // registered type's Require list) and the object lacks.
    void AttachRequiredComponents();
    // Awake (and OnEnable where due) for every not yet awoken component, self then children.
    void AwakeTree();
    SceneData* sceneData() const { return scene_; }
    // The strong pointer that keeps this object alive (its entry in its parent or scene).
    std::shared_ptr<GameObject> shared() { return std::static_pointer_cast<GameObject>(shared_from_this()); }

protected:
    bool IsActiveForFind() const override { return activeInHierarchy_; }
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) out.push_back(t);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Hierarchy steps for the templates below, out of line so this header compiles while
    // Transform is still incomplete (Transform.h reaches it through Component.h).
    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    const GameObject* ParentObject() const;
    void AddAndAwake(std::shared_ptr<Component> component);
    // Adds, awake, what a component of `type` requires and the object lacks (requirements of
    // requirements first).
    void AddRequiredComponents(const std::type_index& type);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    // Recomputes activeInHierarchy below this object after a change of its own flag or parent.
    void RefreshActive();
    void SetSceneRecursive(SceneData* scene);
    void RemoveComponent(Component* component);
    bool DeliverMessage(std::string_view name, const std::any& arg) const;

    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    SceneData* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

// ---- template definitions

template <class T, class... Args>
    requires std::is_base_of_v<Component, T>
T* GameObject::AddComponent(Args&&... args) {
    if constexpr (!std::is_base_of_v<Transform, T>) AddRequiredComponents(std::type_index(typeid(T)));
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    PrepareNewComponent<T>(*raw);
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AddAndAwake(std::move(component));
    }
    return raw;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
        ChildObject(i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        if (includeInactive || go->activeInHierarchy()) go->CollectComponents(out);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent)
    requires std::is_base_of_v<Component, T>
{
    return dynamic_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace engine
