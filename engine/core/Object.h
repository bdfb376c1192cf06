#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Component;
struct Vector3;
struct Quaternion;

// Base of every engine object: scene objects (GameObject, components) and assets (textures,
// materials, clips, bundles...). Every Object lives in a std::shared_ptr made by the engine, so
// weak references (Ref<T>) can tell a freed object from a live one; the destroyed flag covers the
// window between Destroy and the last strong holder letting go.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the process, never reused.
    int GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }
    // True between Destroy() and the end of the frame that carries it out.
    bool IsDestroyPending() const { return destroyPending_; }

    // Deferred: carried out at the end of the frame in which `delay` (scaled seconds) has passed.
    // The object stays reachable until then. Null is ignored.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void Destroy(const std::shared_ptr<Object>& obj, float delay = 0.0f) { Destroy(obj.get(), delay); }
    // Carried out now (OnDisable, OnDestroy inside the call). Memory is kept until the end of the
    // frame so callers up the stack never see a dangling pointer.
    static void DestroyImmediate(Object* obj);

    // Deep copy of an object with its children and components (see Instantiate.cpp). The copy lands
    // in the active scene, or under `parent`.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's object and returns the matching component of the copy.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr)
        requires std::is_base_of_v<Component, T>;
    static Component* InstantiateComponent(const Component* original, Transform* parent);

    // Moves the object's root to the persistent scene, which no scene unload touches.
    static void DontDestroyOnLoad(Object* obj);

    // Live objects in creation order. Scene objects on inactive GameObjects are skipped unless
    // includeInactive; assets are always seen.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](Object* o) {
            found = dynamic_cast<T*>(o);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](Object* o) {
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
            return true;
        });
        return out;
    }

    // One factory for every engine object. Scene objects have their own (GameObject::Create,
    // AddComponent); assets come from here and are held by their owner.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Visits a snapshot of live, not destroyed objects; `fn` returns false to stop.
    static void VisitObjects(bool includeInactive, const std::function<bool(Object*)>& fn);
    static std::size_t LiveObjectCount();

protected:
    Object();
    explicit Object(std::string name);

    // Scene objects hidden from Find* while inactive override this.
    virtual bool IsActiveForFind() const { return true; }
    // Carries out the destruction. Overrides tear down their own parts and call the base last.
    virtual void DestroyNow() { destroyed_ = true; destroyPending_ = false; }
    void MarkDestroyPending() { destroyPending_ = true; }

private:
    friend class Runtime;
    friend class ObjectRegistry;
    friend class GameObject;
    friend class Component;

    std::string name_;
    int instanceId_;
    std::uint32_t registrySlot_ = 0;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// The C++ name of a class ("engine::Sprite"), or without its namespaces ("Sprite"), for log lines
// and for documents that name an asset's class.
std::string ClassName(const std::type_info& type, bool qualified = true);

}  // namespace engine
