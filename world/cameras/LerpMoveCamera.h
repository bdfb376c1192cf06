#pragma once
// Glides the main camera, through the camera module, to a pose and reports the arrival; also
// reports finished pan gestures so the scripts can scroll a view with a swipe.
#include <memory>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "lua/Delegate.h"

namespace engine {
class Transform;
}
class CameraModule;
class GesmoPanRecognizer;

class LerpMoveCamera : public engine::Behaviour {
public:
    using FinishFunc = lua::Delegate<void()>;
    using PanFunc = lua::Delegate<void(engine::Vector3)>;

    LerpMoveCamera();
    ~LerpMoveCamera() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void MoveTo(const engine::Vector3& position, const engine::Quaternion& rotation);
    void MoveTo(engine::Transform* target);
    // A cut: the module takes the pose at once and no finish is reported.
    void SetTarget(engine::Transform* target);
    void StopMove() { m_Moving = false; }
    void SetEnableCameraModule(bool on);

    bool Moving() const { return m_Moving; }
    float CurFactor() const { return m_CurFactor; }
    GesmoPanRecognizer* SwipeRecognizer() const { return m_SwipeRecognizer.get(); }

    float m_fSpeed = 0.01f;
    float m_fFinishEpsilon = 0.005f;
    float m_fSpeedUpEpsilon = 0.1f;
    FinishFunc OnMoveFinished;
    PanFunc OnPanFinished;

private:
    // The module found at creation while the game manager still holds it, else none.
    CameraModule* Module() const;
    void OnPanComplete();

    std::shared_ptr<GesmoPanRecognizer> m_SwipeRecognizer;
    base::EventHandle m_PanHandle;
    CameraModule* m_CameraModule = nullptr;
    bool m_Moving = false;
    engine::Vector3 m_TargetPos;
    engine::Quaternion m_TargetRot{0.0f, 0.0f, 0.0f, 0.0f};
    float m_CurFactor = 0.0f;
};
