#pragma once
// A command timeline on a pooled object: frames at FRAME_RATE per second, advanced by the timeline
// module while it plays; its commands are told when their frames start, pass and stop. It may loop
// over a frame range until StopLoop; at its last frame it calls CompleteCallFunc and goes back to
// its pool. Owner and target are weak: a destroyed one reads as none.
#include <memory>
#include <vector>

#include "battle/BattleTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"
#include "runtime/pools/PoolCtrl.h"

class OrbitCmtTimeLineCtrl;

// A command of a timeline, active from StartFrame to EndFrame (inclusive). The concrete commands
// (animation, movement, effects, camera, sound) derive from it.
class OrbitCmtBase {
public:
    virtual ~OrbitCmtBase() = default;
    int StartFrame = 0;
    int EndFrame = 0;
    // Loads what the command needs (PreloadSync).
    virtual void Preload() {}
    virtual void OnStart(OrbitCmtTimeLineCtrl&) {}
    virtual void OnFrame(OrbitCmtTimeLineCtrl&, int /*frame*/) {}
    virtual void OnStop(OrbitCmtTimeLineCtrl&) {}
};

class OrbitCmtTimeLineCtrl : public GameBase::PoolCtrl {
public:
    using CompleteFunc = lua::Delegate<void()>;
    using GameBase::PoolCtrl::Initialize;

    static int FRAME_RATE;

    // Sets owner, target and modes; the timeline starts with Play.
    void Initialize(engine::GameObject* owner, engine::GameObject* target, PlayTimeLineMode mode, bool loop,
                    CameraAnimMode cameraMode);
    // From frame 0 (its commands starting there start now), into the timeline module.
    void Play();
    // One frame on; the module calls it. Held while the battle is paused and IsCanPause is set.
    void UpdateFrame();
    int GetCurrentFrame() const { return frame_; }
    // Leaves the loop: the timeline plays on to its end.
    void StopLoop() { stopLoop_ = true; }
    bool IsStopLoop() const { return stopLoop_; }
    bool IsPlaying() const { return playing_; }
    // Stops the active commands and goes back to the pool; with `complete` CompleteCallFunc runs
    // first. A timeline that plays no more does nothing.
    void Stop() { Stop(false); }
    void Stop(bool complete);
    // Shows or hides the timeline's renderers.
    void Show(bool show);
    void PreloadSync();

    void OnDestroy() override;

    engine::GameObject* OwnerActor() const { return owner_.get(); }
    engine::GameObject* TargetActor() const { return target_.get(); }
    void SetOwnerActor(engine::GameObject* go) { owner_ = go; }
    void SetTargetActor(engine::GameObject* go) { target_ = go; }
    CameraAnimMode CameraMode() const { return cameraMode_; }
    PlayTimeLineMode PlayMode() const { return playMode_; }
    // Seconds of the whole timeline.
    float PersistTime() const { return static_cast<float>(Length) / static_cast<float>(FRAME_RATE); }

    int Length = 0;  // frames
    bool IsCanPause = true;
    bool IsLoop = false;
    // The loop runs from LoopStart up to LoopEnd (exclusive; the whole timeline when LoopEnd is not
    // above LoopStart), then again from LoopStart.
    int LoopStart = 0;
    int LoopEnd = 0;
    bool CtrlBgmVolume = false;
    std::vector<std::shared_ptr<OrbitCmtBase>> TimeLines;
    float TimeStartedPlaying = 0.0f;
    CompleteFunc CompleteCallFunc;

private:
    void RunCommands();
    void StopCommands();
    void Unlisten();

    engine::Ref<engine::GameObject> owner_;
    engine::Ref<engine::GameObject> target_;
    PlayTimeLineMode playMode_ = PlayTimeLineMode::DEFAULT_MODE;
    CameraAnimMode cameraMode_ = CameraAnimMode::PLAY;
    std::vector<bool> active_;
    lua::Delegate<void()> onStopAll_;
    int frame_ = 0;
    bool playing_ = false;
    bool stopLoop_ = false;
};
