/*
 * Keeps a registry of live objects and builds destruction, persistence across scene loads and
 * enumeration on it. The base constructor adds an object and the destructor removes it. Destroy
 * only queues work with Runtime, while DestroyImmediate calls the virtual DestroyNow itself.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

#include "base/Compact.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Every live Object in creation order, for FindObjectsOfType. Slots of dead objects are nulled
// and squeezed out when they outnumber the live ones, so removal is O(1) and order is kept.
class ObjectRegistry {
public:
    static ObjectRegistry& Get() {
        static ObjectRegistry* registry = new ObjectRegistry();  // outlives static destructors
        return *registry;
    }

    void Add(Object* obj) {
        std::lock_guard lock(mutex_);
        // The object remembers its own index, which is what lets Remove find the slot without a
        // search.
        obj->registrySlot_ = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(obj);
        ++live_;
    }
    void Remove(Object* obj) {
        std::lock_guard lock(mutex_);
        slots_[obj->registrySlot_] = nullptr;
        --live_;
        // With 100 slots the squeeze comes when 49 objects are left (98 < 100), not at 50. Tables
        // of up to 64 slots are left alone.
        if (slots_.size() > 64 && live_ * 2 < slots_.size()) Squeeze();
    }
    // Hands out strong references so that callers can walk the list after the mutex is released,
    // while objects are created or destroyed. An object whose last owner has let go, but whose
    // destructor still waits for the mutex, fails lock() and is left out.
    std::vector<std::shared_ptr<Object>> Snapshot() {
        std::vector<std::shared_ptr<Object>> out;
        std::lock_guard lock(mutex_);
        out.reserve(live_);
        for (Object* o : slots_) {
            if (o == nullptr) continue;
            // Objects still inside make_shared have no weak self yet and are skipped.
            if (auto sp = o->weak_from_this().lock()) out.push_back(std::move(sp));
        }
        return out;
    }
    std::size_t live() {
        std::lock_guard lock(mutex_);
        return live_;
    }

private:
    void Squeeze() {
        // A moved object must learn its new index, or its later Remove would null a slot that
        // belongs to another object.
        base::CloseHoles(slots_, [](Object& o, std::size_t slot) { o.registrySlot_ = static_cast<std::uint32_t>(slot); });
    }

    std::mutex mutex_;
    std::vector<Object*> slots_;
    std::size_t live_ = 0;
};

namespace {
// Relaxed order is enough because ids only have to differ; they order no other memory.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {
    ObjectRegistry::Get().Add(this);
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() { ObjectRegistry::Get().Remove(this); }

void Object::Destroy(Object* obj, float delay) {
    if (obj == nullptr || obj->destroyed_) return;
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.", obj);
        return;
    }
    Runtime::Instance().QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr || obj->destroyed_) return;
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.", obj);
        return;
    }
    // Keep the memory until the end of the frame: callers up the stack may still hold raw pointers.
    if (auto self = obj->weak_from_this().lock()) Runtime::Instance().KeepUntilEndOfFrame(std::move(self));
    obj->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (obj == nullptr || obj->destroyed_) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for the GameObject it sits on.
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (go == nullptr) return;  // assets live as long as their owner holds them anyway
    if (go->transform()->parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", obj);
        return;
    }
    SceneManager::MoveGameObjectToScene(go, SceneManager::persistentScene());
}

void Object::VisitObjects(bool includeInactive, const std::function<bool(Object*)>& fn) {
    for (const auto& sp : ObjectRegistry::Get().Snapshot()) {
        Object* o = sp.get();
        // Checked at each step, since fn may have destroyed an object that comes later in the
        // snapshot.
        if (o->destroyed_) continue;
        if (!includeInactive && !o->IsActiveForFind()) continue;
        if (!fn(o)) return;
    }
}

std::size_t Object::LiveObjectCount() { return ObjectRegistry::Get().live(); }

std::string ClassName(const std::type_info& type, bool qualified) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so free must release it; a null result from a failed
    // call is fine here.
    std::free(demangled);
    if (!qualified) {
        // For "engine::Sprite" the last "::" is at 6, so 8 characters go and "Sprite" is left.
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace engine
