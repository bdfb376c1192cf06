/*
 * Moves the camera module's field of view and rig offset over time, and feeds the timers that do
 * so from timeline commands. A command clears its list on start, AddTimers fills it, and a played
 * frame passes one frame's seconds on to the timers, which look the module up again and write into
 * it. Both timers compute from the elapsed time before they advance it, so a first step writes the
 * starting value, and the end value comes in the step that finds the duration used up.
 */
#include "world/cameras/CameraTimers.h"

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "world/cameras/CameraModule.h"

namespace GameBase {

CameraShakeTimer::CameraShakeTimer(float delay, float duration, eShakeType shakeType, float amplitude,
                                   float frequency, float acceleration)
    : Timer(delay, duration),
      m_Duration(duration),
      m_ShakeType(shakeType),
      m_Amplitude(amplitude),
      m_Frequency(frequency),
      m_Acceleration(acceleration),
      m_AmplitudePositive(!(amplitude < 0.0f)) {}

void CameraShakeTimer::Stop() {
    if (CameraModule* module = CameraModule::Find()) module->SetParentPosOffset(engine::Vector3::zero());
}

void CameraShakeTimer::OnUpdate(float dt) {
    float value = 0.0f;
    if (m_Elapsed < m_Duration) {
        value = std::sin(m_Elapsed * (m_Frequency * 6.2831855f));
        m_Amplitude += m_Acceleration * dt;
        // An amplitude that reaches or crosses zero is held there, so a decaying shake dies out
        // and does not grow again in the opposite phase: 1 with acceleration -2 gives 0.5, 0, 0 in
        // steps of 0.25 s.
        if ((m_AmplitudePositive && m_Amplitude <= 0.0f) || (!m_AmplitudePositive && m_Amplitude >= 0.0f)) {
            m_Amplitude = 0.0f;
        }
        value *= m_Amplitude;
    }
    m_Elapsed += dt;
    CameraModule* module = CameraModule::Find();
    if (module == nullptr) return;
    engine::Camera* camera = module->GetCamera();
    switch (m_ShakeType) {
        case eShakeType::ZoomInAndOut:
            if (camera != nullptr) module->SetFovOffset(value * camera->fieldOfView());
            break;
        case eShakeType::LeftAndRight:
            if (camera != nullptr) module->SetParentPosOffset(camera->transform()->right() * value);
            break;
        default:
            if (camera != nullptr) module->SetParentPosOffset(camera->transform()->up() * value);
            break;
    }
}

CameraScaleTimer::CameraScaleTimer(float delay, float targetFov, float duration) : Timer(delay, -1.0f) {
    CameraModule* module = CameraModule::Find();
    m_CameraModule = module != nullptr;
    // Saved before this timer writes anything, since the constructor for the way back loads this
    // value as its target.
    if (module != nullptr) module->SaveFov();
    m_TargetFov = targetFov;
    m_Duration = duration;
    m_StartFov = module != nullptr ? module->Fov() : 0.0f;
}

CameraScaleTimer::CameraScaleTimer(float delay, float duration) : Timer(delay, -1.0f) {
    CameraModule* module = CameraModule::Find();
    m_CameraModule = module != nullptr;
    m_TargetFov = module != nullptr ? module->LoadFov() : 0.0f;
    m_Duration = duration;
    m_StartFov = module != nullptr ? module->Fov() : 0.0f;
}

void CameraScaleTimer::OnUpdate(float dt) {
    CameraModule* module = m_CameraModule ? CameraModule::Find() : nullptr;
    // Testing the end first keeps a zero duration out of the division below. The base got -1 as
    // its duration, so the zoom ends itself here.
    if (m_Elapsed >= m_Duration) {
        if (module != nullptr) module->SetFov(m_TargetFov);
        Timer::Stop();
    } else if (module != nullptr) {
        module->SetFov(m_StartFov + (m_TargetFov - m_StartFov) * m_Elapsed / m_Duration);
    }
    m_Elapsed += dt;
}

}  // namespace GameBase

float CommandSeconds(const OrbitCmtBase& command) {
    const int frames = command.EndFrame - command.StartFrame;
    return frames > 0 && OrbitCmtTimeLineCtrl::FRAME_RATE > 0
               ? static_cast<float>(frames) / static_cast<float>(OrbitCmtTimeLineCtrl::FRAME_RATE)
               : 0.0f;
}

namespace {
float FrameSeconds() {
    return OrbitCmtTimeLineCtrl::FRAME_RATE > 0 ? 1.0f / static_cast<float>(OrbitCmtTimeLineCtrl::FRAME_RATE) : 0.0f;
}
}  // namespace

void OrbitCmtCameraTimed::OnStart(OrbitCmtTimeLineCtrl&) {
    timers_.Clear();
    AddTimers();
}

void OrbitCmtCameraTimed::OnFrame(OrbitCmtTimeLineCtrl&, int) { timers_.OnUpdate(FrameSeconds()); }

void OrbitCmtCameraTimed::OnStop(OrbitCmtTimeLineCtrl&) { timers_.Clear(); }

void OrbitCmtCameraShake::AddTimers() {
    timers().AddTimer(std::make_shared<GameBase::CameraShakeTimer>(0.0f, CommandSeconds(*this), ShakeType, Amplitude,
                                                                   Frequency, Acceleration));
}

void OrbitCmtCameraZoom::AddTimers() {
    const float length = CommandSeconds(*this);
    float in = ZoomInTime;
    float out = ZoomOutTime;
    // A one second command with both times at 0 gets 0.5 s each way. If just one of them is 0,
    // that way sets its target in its first step.
    if (in == 0.0f && out == 0.0f) in = out = length * 0.5f;
    // The way back is built second: it reads the field of view the way in saved.
    timers().AddTimer(std::make_shared<GameBase::CameraScaleTimer>(0.0f, TargetFov, in));
    // The delay puts the end of the way back at the command's end: 1 s long with 0.3 s out, it
    // starts at 0.7 s.
    timers().AddTimer(std::make_shared<GameBase::CameraScaleTimer>(length - out, out));
}
