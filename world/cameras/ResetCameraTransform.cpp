/*
 * Save copies the local pose of the object and of its parent, if it has one, into the fields, and
 * Reset writes them back. Both do nothing on an object without a camera.
 */
#include "world/cameras/ResetCameraTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void ResetCameraTransform::Save() {
    if (gameObject()->GetComponent<engine::Camera>() == nullptr) return;
    engine::Transform* t = transform();
    m_SavedLocalPos = t->localPosition();
    m_SavedLocalRot = t->localRotation();
    m_SavedLocalScale = t->localScale();
    // The parent counts because the camera's world pose is its local pose combined with the
    // parent's.
    if (engine::Transform* parent = t->parent()) {
        m_SavedParentPos = parent->localPosition();
        m_SavedParentRot = parent->localRotation();
        m_SavedParentScale = parent->localScale();
    }
}

void ResetCameraTransform::Reset() {
    if (gameObject()->GetComponent<engine::Camera>() == nullptr) return;
    engine::Transform* t = transform();
    t->SetLocalPosition(m_SavedLocalPos);
    t->SetLocalRotation(m_SavedLocalRot);
    t->SetLocalScale(m_SavedLocalScale);
    // The values go to the parent found now, so the camera must hang under the same parent as when
    // it was saved.
    if (engine::Transform* parent = t->parent()) {
        parent->SetLocalPosition(m_SavedParentPos);
        parent->SetLocalRotation(m_SavedParentRot);
        parent->SetLocalScale(m_SavedParentScale);
    }
}
