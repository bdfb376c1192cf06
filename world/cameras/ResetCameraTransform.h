#pragma once
// Remembers the local pose of a scene camera and of its parent, and puts both back: the camera
// module saves when it adopts the camera and restores when it leaves one that still exists, so the
// scene's own camera returns to where the scene placed it.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ResetCameraTransform : public engine::Component {
public:
    void Save();
    void Reset();

    engine::Vector3 m_SavedLocalPos;
    // All zero until the first save: callers save first.
    engine::Quaternion m_SavedLocalRot{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 m_SavedLocalScale;
    engine::Vector3 m_SavedParentPos;
    engine::Quaternion m_SavedParentRot{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 m_SavedParentScale;
};
