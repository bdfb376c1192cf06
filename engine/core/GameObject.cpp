/*
 * Carries a scene object through its life: building, waking components, activation, lookup,
 * messages and destruction. The list of the parent or scene owns the object through a pointer to
 * its transform, so attaching, replacing and destroying must keep that list in step with
 * transform_. Activity is cached in activeInHierarchy_ and recomputed downwards by RefreshActive;
 * lookup and message delivery read that cache. Awake and message handlers run through
 * Runtime::Guard and may change the object, so the loops that call them go by index and hold a
 * shared pointer.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Token, std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_shared<GameObject>(Token{}, std::move(name));
}

void GameObject::SetName(std::string name) {
    Object::SetName(name);
    // The qualified call sets the name on the component itself and bypasses any override of
    // SetName.
    for (const auto& c : components_) c->Object::SetName(name);
}

void GameObject::InstallTransform(std::shared_ptr<Transform> transform) {
    transform->gameObject_ = this;
    transform->Object::SetName(this->name());
    transform_ = transform.get();
    components_.insert(components_.begin(), std::move(transform));
    // Set before Awake runs, so that an AwakeTree started meanwhile does not wake the transform a
    // second time.
    transform_->awoken_ = true;
    Runtime::Guard(transform_, [this] { transform_->Awake(); });
}

void GameObject::AttachToScene(SceneData* scene) {
    if (scene == nullptr) scene = SceneManager::ActiveSceneData();
    // This aliasing pointer shares ownership of the whole object while pointing at its transform,
    // so the scene's list keeps the object alive.
    scene->roots.push_back(std::shared_ptr<Transform>(shared(), transform_));
    // The scene must be set before RefreshActive, because a root without a scene counts as
    // inactive.
    SetSceneRecursive(scene);
    RefreshActive();
}

// Only wires the component up. Its Awake is left to AddAndAwake or a later AwakeTree.
void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    component->gameObject_ = this;
    component->Object::SetName(name());
    components_.push_back(std::move(component));
}

void GameObject::AddAndAwake(std::shared_ptr<Component> component) {
    Component* c = component.get();
    AttachComponent(std::move(component));
    c->awoken_ = true;
    Runtime::Guard(c, [c] { c->Awake(); });
    // Awake may have destroyed the component, which must then not be enabled.
    if (!c->IsDestroyed()) c->RefreshLiveState();
}

void GameObject::AwakeTree() {
    // The size is read afresh on each turn because an Awake may add components and reallocate the
    // vector; those already awake are skipped when reached.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<Component> c = components_[i];
        if (c->awoken_ || c->IsDestroyed()) continue;
        c->awoken_ = true;
        Runtime::Guard(c.get(), [&c] { c->Awake(); });
        if (!c->IsDestroyed()) c->RefreshLiveState();
    }
    for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i)->gameObject()->AwakeTree();
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> replacement) {
    Transform* old = transform_;
    // The transform is the first component. This reference keeps the old one alive while it is
    // still used below, and is then handed over to last until the end of the frame.
    std::shared_ptr<Component> oldHold = components_.front();
    replacement->gameObject_ = this;
    replacement->Object::SetName(name());
    replacement->CopyLocalFrom(*old);
    replacement->parent_ = old->parent_;
    replacement->children_ = std::move(old->children_);
    // Whatever the move left behind, the old transform must have no children when it is destroyed
    // below.
    old->children_.clear();
    for (const auto& child : replacement->children_) child->parent_ = replacement.get();
    // The entry that owns this object points at the transform: repoint it.
    if (scene_ != nullptr || old->parent_ != nullptr) {
        auto& list = old->siblings();
        for (auto& entry : list) {
            // Building the new pointer from the entry keeps its ownership of this object and
            // changes only the address it gives out.
            if (entry.get() == old) entry = std::shared_ptr<Transform>(entry, replacement.get());
        }
    }
    transform_ = replacement.get();
    components_.front() = std::move(replacement);
    transform_->awoken_ = true;
    transform_->Invalidate();
    Runtime::Instance().KeepUntilEndOfFrame(std::move(oldHold));
    // The qualified call runs just Object's own step on the old transform, without dispatching to
    // an override. The new transform is fully in place by now.
    old->Object::DestroyNow();
    Runtime::Guard(transform_, [this] { transform_->Awake(); });
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (!c->IsDestroyed() && c->registeredTypeName() == typeName) return c.get();
    }
    return nullptr;
}

// ---- activation

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only this flag changes: RefreshActive computes the same result and
    // stops, and the flag takes effect once the parent becomes active.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_->parent();
    // A child needs an active parent, while a root needs a scene instead, so a detached object
    // stays inactive whatever its own flag says.
    const bool want = activeSelf_ && !destroying_ &&
                      (parent != nullptr ? parent->gameObject()->activeInHierarchy_ : scene_ != nullptr);
    if (want == activeInHierarchy_) return;  // nothing below changes either
    // Stored before the components are refreshed, so their callbacks see the new state.
    activeInHierarchy_ = want;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<Component> c = components_[i];
        if (c->awoken_ && !c->IsDestroyed()) c->RefreshLiveState();
    }
    // A callback may reparent children: walk a snapshot, skipping those that left.
    const ChildList children = transform_->children_;
    for (const auto& child : children) {
        if (child->parent_ == transform_) child->gameObject()->RefreshActive();
    }
}

void GameObject::SetLayer(int layer) {
    // Layers 0 and 31 are accepted; -1 or 32 logs an error and leaves the layer as it was.
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    layer_ = layer;
}

Scene GameObject::scene() const { return SceneManager::HandleOf(scene_); }

void GameObject::SetSceneRecursive(SceneData* scene) {
    scene_ = scene;
    for (const auto& child : transform_->children_) child->gameObject()->SetSceneRecursive(scene);
}

// ---- destruction

void GameObject::DestroyNow() {
    if (IsDestroyed()) return;
    auto hold = shared();
    // OnDisable everywhere first (hierarchy order), then OnDestroy, as the object goes inactive
    // before it goes away.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        // Children are pushed in reverse so that the first is popped first: a root with children A
        // and B, where A has child A1, gives root, A, A1, B.
        for (auto it = go->transform_->children_.rbegin(); it != go->transform_->children_.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
    // Every flag goes up before any callback runs. RefreshActive refuses to activate an object
    // marked this way, so an OnDisable that calls SetActive(true) cannot bring part of the tree
    // back.
    for (GameObject* go : tree) go->destroying_ = true;
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->RefreshLiveState();
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            std::shared_ptr<Component> c = go->components_[i];
            c->DestroyNow();
        }
        go->activeInHierarchy_ = false;
        go->Object::DestroyNow();
    }
    // Leave the parent's or scene's list; the keep-alive holds the memory to the end of the frame.
    Runtime::Instance().KeepUntilEndOfFrame(hold);
    // An object with neither scene nor parent is in no list, so there is nothing to leave. Only
    // the top object is unlinked here, not its descendants.
    if (scene_ != nullptr || transform_->parent_ != nullptr) {
        transform_->siblings().Take(transform_);
    }
    transform_->parent_ = nullptr;
}

// ---- finding

namespace {

template <class F>
bool VisitActive(GameObject* go, F& fn) {
    // An inactive object hides its whole subtree, but the true result lets the walk go on to its
    // siblings. False stops the entire walk.
    if (!go->activeInHierarchy()) return true;
    if (!fn(go)) return false;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (!VisitActive(t->GetChild(i)->gameObject(), fn)) return false;
    }
    return true;
}

// Visits active objects of every loaded scene in hierarchy order until fn returns false.
template <class F>
void VisitAllActive(F fn) {
    for (SceneData* scene : SceneManager::AllScenes()) {
        // Walking a copy keeps the loop valid if fn changes the scene's root list.
        const auto roots = scene->roots;
        for (const auto& root : roots) {
            if (!VisitActive(root->gameObject(), fn)) return;
        }
    }
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    const bool anchored = path.front() == '/';
    if (anchored) path.remove_prefix(1);
    // Splits off the first name: "/a/b/c" is anchored with first "a" and rest "b/c", while "b" has
    // an empty rest and matches by name alone.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    auto tryAt = [&](GameObject* go) {
        if (go->name() != first) return;
        GameObject* candidate = go;
        if (!rest.empty()) {
            Transform* t = go->transform()->Find(rest);
            candidate = t ? t->gameObject() : nullptr;
        }
        // An inactive match is passed over and the search continues, so a later active object with
        // the same name can still be found.
        if (candidate != nullptr && candidate->activeInHierarchy()) found = candidate;
    };
    if (anchored) {
        for (SceneData* scene : SceneManager::AllScenes()) {
            for (const auto& root : scene->roots) {
                GameObject* go = root->gameObject();
                if (go->activeInHierarchy()) tryAt(go);
                if (found) return found;
            }
        }
        return nullptr;
    }
    VisitAllActive([&](GameObject* go) {
        tryAt(go);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAllActive([&](GameObject* go) {
        if (go->CompareTag(tag)) found = go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitAllActive([&](GameObject* go) {
        if (go->CompareTag(tag)) out.push_back(go);
        // Returning true each time keeps the walk going, so all matches are collected in hierarchy
        // order.
        return true;
    });
    return out;
}

// ---- messages

bool GameObject::DeliverMessage(std::string_view name, const std::any& arg) const {
    if (!activeInHierarchy_ || IsDestroyed()) return false;
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<Component> c = components_[i];
        if (c->IsDestroyed() || !c->HasMessage(name)) continue;
        Runtime::Guard(c.get(), [&] { c->CallMessage(name, arg); });
        // Having the handler is what counts as receiving; nothing the handler does is reported
        // back.
        handled = true;
    }
    return handled;
}

void GameObject::SendMessage(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    // An inactive object delivers nothing, so it logs this error even when one of its components
    // has the handler.
    if (!DeliverMessage(name, arg) && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError(base::Format("SendMessage {0} has no receiver!", name), this);
    }
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    bool handled = false;
    auto deliver = [&](GameObject* go) {
        // DeliverMessage stands left of the || so that it runs for each object; the other way
        // round, the first receiver would short-circuit the rest.
        handled = go->DeliverMessage(name, arg) || handled;
        return true;
    };
    VisitActive(const_cast<GameObject*>(this), deliver);
    if (!handled && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError(base::Format("BroadcastMessage {0} has no receiver!", name), this);
    }
}

void GameObject::SendMessageUpwards(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    bool handled = false;
    // An inactive level refuses the message but the climb continues, so a message sent from an
    // inactive object can still reach an active ancestor.
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        handled = t->gameObject()->DeliverMessage(name, arg) || handled;
    }
    if (!handled && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError(base::Format("SendMessageUpwards {0} has no receiver!", name), this);
    }
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }

GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }

const GameObject* GameObject::ParentObject() const {
    const Transform* parent = transform_->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

}  // namespace engine
