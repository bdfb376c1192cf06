/*
 * Steps a timeline through its frames and tells its commands when to start, run and stop. Play
 * registers it with the module and the stop event and runs frame 0; UpdateFrame then moves one
 * frame at a time. Every ending by Stop unregisters it, stops active commands and releases the
 * object. Commands can call back into the timeline, so playing_ is checked again after their
 * calls.
 */
#include "timeline/OrbitCmtTimeLineCtrl.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/TimelineModule.h"

int OrbitCmtTimeLineCtrl::FRAME_RATE = 30;

void OrbitCmtTimeLineCtrl::Initialize(engine::GameObject* owner, engine::GameObject* target, PlayTimeLineMode mode,
                                      bool loop, CameraAnimMode cameraMode) {
    GameBase::PoolCtrl::Initialize(false);
    owner_ = owner;
    target_ = target;
    playMode_ = mode;
    IsLoop = loop;
    cameraMode_ = cameraMode;
}

void OrbitCmtTimeLineCtrl::Play() {
    frame_ = 0;
    stopLoop_ = false;
    playing_ = true;
    TimeStartedPlaying = engine::Time::time();
    active_.assign(TimeLines.size(), false);
    if (TimelineModule* module = TimelineModule::Current()) module->Add(this);
    // Playing again while already playing restarts the frames but must not add a second listener.
    if (!onStopAll_) {
        onStopAll_ = lua::Delegate<void()>::From([this] { Stop(); });
        OrbitBattleEngine::StopEvents().Add(onStopAll_);
    }
    // UpdateFrame increments before it runs commands, so frame 0 has to be run here.
    RunCommands();
}

void OrbitCmtTimeLineCtrl::UpdateFrame() {
    if (!playing_) return;
    if (IsCanPause && OrbitBattleEngine::IsPause) return;
    ++frame_;
    if (IsLoop && !stopLoop_) {
        const int end = LoopEnd > LoopStart ? LoopEnd : Length;
        // With LoopStart 10 and LoopEnd 20, frame 19 is followed by 10. A command still active at
        // the jump stays active and gets no second OnStart.
        if (frame_ >= end) frame_ = LoopStart;
    } else if (frame_ >= Length) {
        // Frame Length itself is not run; commands still active then get their OnStop from
        // StopCommands.
        Stop(true);
        return;
    }
    RunCommands();
}

void OrbitCmtTimeLineCtrl::RunCommands() {
    // A command may stop the timeline; the list is not walked on after that.
    if (active_.size() != TimeLines.size()) active_.resize(TimeLines.size(), false);
    for (std::size_t i = 0; i < TimeLines.size() && playing_; ++i) {
        // The copy keeps the command alive even if its own callback changes TimeLines.
        const std::shared_ptr<OrbitCmtBase> cmd = TimeLines[i];
        if (!cmd) continue;
        if (!active_[i] && frame_ == cmd->StartFrame) {
            active_[i] = true;
            cmd->OnStart(*this);
        }
        if (!active_[i] || !playing_) continue;
        cmd->OnFrame(*this, frame_);
        if (frame_ >= cmd->EndFrame && playing_) {
            // Cleared before OnStop, so a Stop called from there does not stop this command twice.
            active_[i] = false;
            cmd->OnStop(*this);
        }
    }
}

void OrbitCmtTimeLineCtrl::StopCommands() {
    for (std::size_t i = 0; i < TimeLines.size() && i < active_.size(); ++i) {
        if (!active_[i]) continue;
        active_[i] = false;
        if (TimeLines[i]) TimeLines[i]->OnStop(*this);
    }
}

void OrbitCmtTimeLineCtrl::Unlisten() {
    if (TimelineModule* module = TimelineModule::Current()) module->Remove(this);
    if (onStopAll_) {
        OrbitBattleEngine::StopEvents().Remove(onStopAll_);
        onStopAll_ = nullptr;
    }
}

void OrbitCmtTimeLineCtrl::Stop(bool complete) {
    if (!playing_) return;
    // Cleared first, so a Stop from a command or from CompleteCallFunc returns at once.
    playing_ = false;
    Unlisten();
    StopCommands();
    if (complete && CompleteCallFunc) CompleteCallFunc();
    if (Initialized && !IsDestroyed()) Release();
}

void OrbitCmtTimeLineCtrl::Show(bool show) {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(show);
}

void OrbitCmtTimeLineCtrl::PreloadSync() {
    for (const auto& cmd : TimeLines) {
        if (cmd) cmd->Preload();
    }
}

void OrbitCmtTimeLineCtrl::OnDestroy() {
    playing_ = false;
    // The listener holds a raw `this`, so it must be removed before the object goes. Commands get
    // no OnStop here.
    Unlisten();
}
