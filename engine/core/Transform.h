#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

// Position, rotation and scale of an object, and its place in the hierarchy. Children are held
// in sibling order; each entry keeps the child's GameObject alive (objects own their children).
// World matrices are cached and recomputed lazily after a change anywhere above.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // ---- hierarchy
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else the local values. Refuses (error logged)
    // to make an object a child of itself or of its own descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or by "a/b" path below this transform; inactive children are found too.
    Transform* Find(std::string_view path) const;
    // True for itself and for every descendant of `parent`.
    bool IsChildOf(const Transform* parent) const;
    void DetachChildren();

    // ---- local pose
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // ---- world pose
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    // Product of the local scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }
    void SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    void SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // ---- conversions (Point: full TRS; Direction: rotation only; Vector: rotation and scale)
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // ---- motion
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    // Euler angles in degrees, applied Z, X, Y as Quaternion::Euler does.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Engine internal (documents, Instantiate): links an object that is in no list yet as the
    // last child, with no callbacks; the tree comes to life later with GameObject::AwakeTree.
    void AdoptDetached(GameObject* child);

    // Set on any change of this transform or one above it; cleared only by the user.
    bool hasChanged() const;
    void SetHasChanged(bool changed);

protected:
    // Derived transforms (RectTransform) refresh their own caches here.
    virtual void OnTransformChanged() {}
    void MarkChanged();

private:
    friend class GameObject;
    friend class SceneManager;
    friend class ChildList;

    ChildList& siblings() const;
    void Invalidate();
    void UpdateWorld() const;
    // Moves this transform's ownership entry from its current list into `parent` (null: scene root).
    void Reattach(Transform* parent, int index);
    void CopyLocalFrom(const Transform& other);

    Transform* parent_ = nullptr;
    ChildList children_;
    mutable std::size_t listSlot_ = 0;  // where this transform's entry sits in its list (a hint)

    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    std::uint64_t changeStamp_ = 0;
    std::uint64_t changeSeenStamp_ = 0;
    bool changedFlag_ = true;
};

}  // namespace engine
