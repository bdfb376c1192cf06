/*
 * Maintains the tree of transforms and computes world poses from local ones on demand. Local
 * position, rotation and scale are the source of truth; setters that take world values convert
 * them through the parent first. A change marks the transform and its subtree dirty, and the next
 * read rebuilds the matrices from the nearest clean ancestor down. The list that holds a
 * transform, its parent's children or its scene's roots, also shares ownership of its GameObject,
 * so a change of parent hands that entry over. Stamps from one global counter let hasChanged
 * notice moves of ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::uint64_t g_changeStamp = 0;

float SafeDivide(float a, float b, float fallback) { return b == 0.0f ? fallback : a / b; }
}  // namespace

Transform::~Transform() = default;

// ---- hierarchy

ChildList& Transform::siblings() const {
    // The answer depends on parent_ and the scene, so Reattach calls this once before changing
    // them and again after.
    if (parent_ != nullptr) return parent_->children_;
    SceneData* scene = gameObject_ ? gameObject_->sceneData() : nullptr;
    if (scene != nullptr) return scene->roots;
    static ChildList detached;  // objects still being built belong to no list
    detached.clear();
    return detached;
}

void Transform::Reattach(Transform* parent, int index) {
    // The entry is held here while it is in neither list, since it may be the last owner of the
    // object.
    std::shared_ptr<Transform> entry;
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& e) { return e.get() == this; });
    if (it != from.end()) {
        entry = std::move(*it);
        from.erase(it);
    } else {
        entry = std::shared_ptr<Transform>(gameObject_->shared(), this);
    }
    parent_ = parent;
    // A child takes its parent's scene; a root keeps its own, or joins the active scene if it has
    // none.
    SceneData* scene = parent ? parent->gameObject_->sceneData() : gameObject_->sceneData();
    if (scene == nullptr) scene = SceneManager::ActiveSceneData();
    gameObject_->SetSceneRecursive(scene);
    auto& to = siblings();
    const auto at = index < 0 || index > static_cast<int>(to.size()) ? to.end() : to.begin() + index;
    to.insert(at, std::move(entry));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A null parent equals parent_ for an object still in no scene too, so that case goes on and
    // places it among the active scene's roots.
    if (parent == parent_ && (parent != nullptr || gameObject_->sceneData() != nullptr)) return;
    // IsChildOf also answers true for the transform itself, so this check covers self-parenting as
    // well as longer cycles.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Debug::LogError("Cannot set the parent of a transform to itself or to one of its children.", this);
        return;
    }
    if (parent != nullptr && (parent->IsDestroyed() || parent->gameObject_->destroying_)) {
        Debug::LogError("Cannot set the parent to an object that is being destroyed.", this);
        return;
    }
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Reattach(parent, -1);
    if (worldPositionStays) {
        if (parent != nullptr) {
            // Under an unrotated, unscaled parent at x 4, an object at world x 10 gets local x 6.
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
            const Vector3 ps = parent->lossyScale();
            // World scale 6 under parent scale 2 becomes 3; under 0 the old local scale stays.
            localScale_ = {SafeDivide(worldScale.x, ps.x, localScale_.x), SafeDivide(worldScale.y, ps.y, localScale_.y),
                           SafeDivide(worldScale.z, ps.z, localScale_.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay the same, because the cached world matrix came from
    // the old parent.
    Invalidate();
    gameObject_->RefreshActive();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Transform::GetSiblingIndex() const { return std::max(0, siblings().IndexOf(this)); }

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == this; });
    if (it == list.end()) return;
    std::shared_ptr<Transform> entry = std::move(*it);
    list.erase(it);
    // The index counts places after removal: moving A to 2 in A, B, C, D leaves B, C, D and then
    // gives B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(entry));
    // Order does not affect the pose, so the world matrices stay valid and just the change stamp
    // moves.
    MarkChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size())); }

// Takes one name per level: "Arm/Hand" finds Arm, then Hand below it. The first live match is
// followed without going back, so a second Arm is not tried if the first has no Hand. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t != nullptr) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : t->children_) {
            if (child->gameObject_->name() == name && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == parent) return true;
    }
    return false;
}

// The child must not be in a list yet, since no old entry is removed here.
void Transform::AdoptDetached(GameObject* child) {
    Transform* t = child->transform();
    t->parent_ = this;
    children_.push_back(std::shared_ptr<Transform>(child->shared(), t));
    child->SetSceneRecursive(gameObject_->sceneData());
    t->Invalidate();
}

void Transform::DetachChildren() {
    // A copy, because each SetParent takes its child out of children_.
    const ChildList children = children_;
    for (const auto& child : children) child->SetParent(nullptr, true);
}

// ---- change tracking

void Transform::MarkChanged() {
    changeStamp_ = ++g_changeStamp;
    OnTransformChanged();
}

void Transform::Invalidate() {
    MarkChanged();
    if (worldDirty_) return;  // a dirty transform's whole subtree is dirty already
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->worldDirty_ = true;
        t->inverseDirty_ = true;
        for (const auto& child : t->children_) {
            // A child already dirty is skipped with its subtree, which holds because UpdateWorld
            // cleans the ancestors before it cleans a transform.
            if (!child->worldDirty_) stack.push_back(child.get());
        }
    }
}

bool Transform::hasChanged() const {
    if (changedFlag_) return true;
    // A moved parent gets a new stamp while its children do not, so ancestors are checked too:
    // with 7 last seen here, a parent stamped 9 reports a change.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->changeStamp_ > changeSeenStamp_) return true;
    }
    return false;
}

void Transform::SetHasChanged(bool changed) {
    changedFlag_ = changed;
    // Marks everything up to the current count as seen, moves of ancestors included.
    if (!changed) changeSeenStamp_ = g_changeStamp;
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

// ---- pose

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    Invalidate();
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_ != nullptr) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies scales per axis and ignores rotations: 2 under 3 under 0.5 gives 3.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Invalidate();
}

// ---- motion

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left to turn about the world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turning 180 degrees about Y around (1, 0, 0), an object at (3, 0, 0) has offset (2, 0, 0),
    // turned to (-2, 0, 0), and ends at (-1, 0, 0).
    const Vector3 offset = q * (position() - point);
    SetPositionAndRotation(point + offset, q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (forward.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

}  // namespace engine
