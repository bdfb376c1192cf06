#pragma once
// Timers that animate the camera module: a shake that sways the rig along the camera's right or up
// direction (or pulses the field of view), and a zoom that moves the base field of view to a value
// in a straight line. The command timeline's shake and zoom commands create and advance them.
#include <cstdint>

#include "runtime/timers/Timer.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"

class CameraModule;

namespace GameBase {

enum class eShakeType : std::int32_t { LeftAndRight = 0, UpAndDown = 1, ZoomInAndOut = 2 };

class CameraShakeTimer : public Timer {
public:
    CameraShakeTimer(float delay, float duration, eShakeType shakeType, float amplitude, float frequency,
                     float acceleration);
    // Zeroes the rig's offset; the timer itself runs on.
    void Stop() override;

    float amplitude() const { return m_Amplitude; }

protected:
    void OnInit() override {}
    void OnUpdate(float dt) override;

private:
    float m_Elapsed = 0.0f;
    float m_Duration;
    eShakeType m_ShakeType;
    float m_Amplitude;
    float m_Frequency;
    float m_Acceleration;
    // The side of zero the amplitude starts on; it stops at zero when it gets there.
    bool m_AmplitudePositive;
};

class CameraScaleTimer : public Timer {
public:
    // Zoom to `targetFov`: saves the camera's field of view for the way back.
    CameraScaleTimer(float delay, float targetFov, float duration);
    // Zoom back to the saved field of view.
    CameraScaleTimer(float delay, float duration);

    float startFov() const { return m_StartFov; }
    float targetFov() const { return m_TargetFov; }

protected:
    void OnUpdate(float dt) override;

private:
    float m_TargetFov = 0.0f;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
    float m_StartFov = 0.0f;
    // Found at construction; looked up again at each step, since the game manager may go first.
    bool m_CameraModule = false;
};

}  // namespace GameBase

// Base of the timeline commands that drive the timers above with their own timer list, one
// timeline frame of time per frame the timeline plays (a paused timeline holds them). Stopping
// drops the timers where they are: the module keeps what they last wrote.
class OrbitCmtCameraTimed : public OrbitCmtBase {
public:
    void OnStart(OrbitCmtTimeLineCtrl&) override;
    void OnFrame(OrbitCmtTimeLineCtrl&, int frame) override;
    void OnStop(OrbitCmtTimeLineCtrl&) override;

    GameBase::TimerMgr& timers() { return timers_; }

protected:
    // Adds the command's timers to the emptied list.
    virtual void AddTimers() = 0;

private:
    GameBase::TimerMgr timers_;
};

class OrbitCmtCameraShake : public OrbitCmtCameraTimed {
public:
    GameBase::eShakeType ShakeType = GameBase::eShakeType::LeftAndRight;
    float Amplitude = 0.0f;
    float Frequency = 0.0f;
    float Acceleration = 0.0f;

protected:
    void AddTimers() override;
};

class OrbitCmtCameraZoom : public OrbitCmtCameraTimed {
public:
    float TargetFov = 0.0f;
    // Seconds of the way in and of the way back; both 0: half the command each.
    float ZoomInTime = 0.0f;
    float ZoomOutTime = 0.0f;

protected:
    void AddTimers() override;
};

// Seconds from a command's first frame to its last.
float CommandSeconds(const OrbitCmtBase& command);
