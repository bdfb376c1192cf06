/*
 * Copies a GameObject tree in passes. CopyTree builds a detached copy and records which original
 * each new object stands for; Copy then carries the component fields across as JSON, places the
 * tree and wakes it. One CopyRefs is shared by all passes of a call, so that references in the
 * fields can be redirected to the copies. The public Instantiate overloads differ in the Placement
 * they choose, and InstantiateComponent also looks up the copy of its component afterwards.
 */
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

using nlohmann::json;

// References inside the copied tree go to the copies; references to anything else are kept.
class CopyRefs final : public ObjectRefs {
public:
    // The index is taken before the push, so it names the slot that to is about to fill. For a
    // root with one child, the root gets 0, its transform 1, its copied components the next slots,
    // and the child follows.
    void Map(const Object* from, Object* to) {
        index_.emplace(from, copies_.size());
        copies_.push_back(to);
    }
    Object* CopyOf(const Object* from) const {
        auto it = index_.find(from);
        return it == index_.end() ? nullptr : copies_[it->second];
    }

    // The JSON holds slot numbers, not pointers, so it can be read back only through the same
    // CopyRefs.
    json Write(const Object* obj) override {
        if (obj == nullptr) return nullptr;
        if (auto it = index_.find(obj); it != index_.end()) return json{{"ref", it->second}};
        externals_.push_back(const_cast<Object*>(obj));
        return json{{"ext", externals_.size() - 1}};
    }
    Object* Read(const json& j) override {
        if (j.is_null()) return nullptr;
        if (auto it = j.find("ref"); it != j.end()) return copies_.at(it->get<std::size_t>());
        return externals_.at(j.at("ext").get<std::size_t>());
    }

private:
    std::unordered_map<const Object*, std::size_t> index_;
    std::vector<Object*> copies_;
    std::vector<Object*> externals_;
};

struct CopyPair {
    const Component* from;
    std::shared_ptr<Component> to;
};

std::shared_ptr<GameObject> CopyTree(const GameObject* src, CopyRefs& refs, std::vector<CopyPair>& pairs) {
    auto go = GameObject::CreateDetached(src->name());
    refs.Map(src, go.get());

    const Transform* st = src->transform();
    std::shared_ptr<Transform> t;
    const ComponentType* ttype = ComponentRegistry::Find(*st);
    // A transform type that is not registered falls back to a plain Transform. It gets no pair,
    // since its fields could not be carried over, but pose and scale are still copied by hand
    // below.
    if (ttype != nullptr && ttype->isTransform) {
        t = std::static_pointer_cast<Transform>(ComponentRegistry::Make(*ttype));
        pairs.push_back({st, t});
    } else {
        if (typeid(*st) != typeid(Transform)) {
            Debug::LogWarning(base::Format("Instantiate: transform type {0} is not registered; copied as Transform",
                                           ClassName(typeid(*st))));
        }
        t = std::make_shared<Transform>();
    }
    go->InstallTransform(t);
    refs.Map(st, t.get());
    t->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
    t->SetLocalScale(st->localScale());

    go->SetActive(src->activeSelf());
    go->SetLayer(src->layer());
    go->SetTag(src->tag());

    // Starts at 1 because the transform was already handled above.
    for (std::size_t i = 1; i < src->components().size(); ++i) {
        const Component* c = src->components()[i].get();
        if (c->IsDestroyed()) continue;
        const ComponentType* type = ComponentRegistry::Find(*c);
        // A skipped component is never mapped, so a reference to it from elsewhere in the tree is
        // written as external and keeps pointing at the original.
        if (type == nullptr) {
            Debug::LogWarning(base::Format("Instantiate: component {0} on '{1}' is not registered and is not copied",
                                           ClassName(typeid(*c)), src->name()));
            continue;
        }
        auto copy = ComponentRegistry::Make(*type);
        go->AttachComponent(copy);
        refs.Map(c, copy.get());
        pairs.push_back({c, std::move(copy)});
    }
    for (int i = 0; i < st->childCount(); ++i) {
        const GameObject* child = st->GetChild(i)->gameObject();
        if (child->IsDestroyed()) continue;
        // The returned shared_ptr dies at the end of this statement, so the parent has to take its
        // own hold on the child within the call.
        go->transform()->AdoptDetached(CopyTree(child, refs, pairs).get());
    }
    return go;
}

// Scene and ParentWorld keep the original's world position and rotation, Parent keeps its local
// pose under the new parent, and Pose uses the given values. With unrotated, unscaled parents, an
// original at local (1, 0, 0) under a parent at (10, 0, 0) lands at world (11, 0, 0) for Scene,
// but stays at local (1, 0, 0) for Parent.
enum class Placement { Scene, Parent, ParentWorld, Pose };

// Copies, places and wakes the tree; returns the root copy (and the refs for the caller's lookup).
GameObject* Copy(const GameObject* original, Transform* parent, Placement placement, const Vector3* pos,
                 const Quaternion* rot, CopyRefs& refs) {
    if (original == nullptr || original->IsDestroyed()) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    std::vector<CopyPair> pairs;
    auto root = CopyTree(original, refs, pairs);
    root->SetName(original->name() + "(Clone)");
    // Fields wait until the whole tree is mapped. Otherwise a component on the root that refers to
    // a child copied later would find no slot for it and keep the original.
    for (const auto& p : pairs) {
        json fields = json::object();
        ComponentRegistry::ReadFields(*p.from, fields, refs);
        ComponentRegistry::WriteFields(*p.to, fields, refs);
    }
    Transform* t = root->transform();
    const Transform* ot = original->transform();
    if (parent != nullptr && placement != Placement::Scene) {
        t->SetParent(parent, false);
    } else {
        root->AttachToScene(nullptr);
    }
    // Only here are pos and rot dereferenced; the other placements pass null. The pose is in world
    // space, so it is set after the parent.
    if (placement == Placement::Pose) {
        t->SetPositionAndRotation(*pos, *rot);
    } else if (placement == Placement::Scene || placement == Placement::ParentWorld) {
        t->SetPositionAndRotation(ot->position(), ot->rotation());
    }
    // Waking comes last, so that Awake sees the final fields, parent and pose.
    root->AwakeTree();
    return root.get();
}

}  // namespace

GameObject* Object::Instantiate(const GameObject* original) {
    CopyRefs refs;
    return Copy(original, nullptr, Placement::Scene, nullptr, nullptr, refs);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    CopyRefs refs;
    // Without a parent, instantiateInWorldSpace has no effect.
    const Placement placement =
        parent == nullptr ? Placement::Scene : (instantiateInWorldSpace ? Placement::ParentWorld : Placement::Parent);
    return Copy(original, parent, placement, nullptr, nullptr, refs);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    CopyRefs refs;
    return Copy(original, parent, Placement::Pose, &position, &rotation, refs);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent) {
    if (original == nullptr || original->gameObject() == nullptr) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    CopyRefs refs;
    if (Copy(original->gameObject(), parent, parent ? Placement::Parent : Placement::Scene, nullptr, nullptr, refs) ==
        nullptr) {
        return nullptr;
    }
    // Null when the component's type was not registered and so not copied, or when the copy was
    // already destroyed during waking. The copied GameObject is not removed in that case.
    auto* copy = dynamic_cast<Component*>(refs.CopyOf(original));
    return copy != nullptr && !copy->IsDestroyed() ? copy : nullptr;
}

}  // namespace engine
