#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

// A part of a GameObject. Components are made only by GameObject::AddComponent (or the component
// registry), which attaches them before their Awake runs.
class Component : public Object {
public:
    using MessageHandler = std::function<void(const std::any&)>;

    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component's name is its object's name; renaming one renames the other.
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Called once, inside AddComponent (or after a template's fields are written).
    virtual void Awake() {}
    // Called once when the component or its object is destroyed.
    virtual void OnDestroy() {}

    // Callable names for SendMessage/BroadcastMessage/Invoke: there is no reflection, so a
    // component lists what it answers to. A later registration of the same name replaces it.
    void RegisterMessage(std::string name, MessageHandler handler);
    void RegisterMessage(std::string name, std::function<void()> handler);
    void UnregisterMessage(std::string_view name);
    bool HasMessage(std::string_view name) const;
    // Calls the handler if registered; false when there is none.
    bool CallMessage(std::string_view name, const std::any& arg = {});

    // Passthroughs to the object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    void SendMessage(std::string_view name, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view name, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view name, const std::any& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Name of the type in the component registry, empty when the type is not registered.
    const std::string& registeredTypeName() const;

protected:
    bool IsActiveForFind() const override;
    void DestroyNow() override;
    // Hook for components that manage state on activation changes (Behaviour).
    virtual void RefreshLiveState() {}
    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class ComponentRegistry;
    friend class Transform;

    GameObject* gameObject_ = nullptr;
    mutable const ComponentType* registeredType_ = nullptr;
    std::vector<std::pair<std::string, MessageHandler>> messages_;
    bool awoken_ = false;
};

}  // namespace engine

// Component's template passthroughs need GameObject: including it here keeps every user of
// Component able to call them without a second include.
#include "engine/core/GameObject.h"
