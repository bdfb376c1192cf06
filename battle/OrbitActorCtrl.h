#pragma once
// The battle actor controller on a character model: pooled (it goes back to its model's pool on
// Release), it plays the model's clips by type, finds the model's nodes by root type, plays pooled
// effects and voices, and runs its own timers (the death sequence) on the scaled frame time.
#include <array>
#include <memory>
#include <string>

#include "battle/AnimationCtrl.h"
#include "battle/BattleTypes.h"
#include "engine/core/Ref.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/timers/Timer.h"

class OrbitActorCtrl : public GameBase::PoolCtrl {
public:
    using GameBase::PoolCtrl::Initialize;
    using GameBase::PoolCtrl::Release;

    // Prepares the actor for its formation slot and side: alive, not paused, its animation
    // controller made on the model's legacy animation (none without one).
    virtual void Initialize(int formationId, int forceId);
    // Back to the pool; the actor's timers are dropped.
    void Release() override;
    void Update() override;

    void PlayAnim(AnimType type);
    void PlayAnim(AnimType type, float fade);
    void StopAnim();
    void StopAnim(AnimType type);
    void PauseAnime(bool pause);
    void Sample(AnimType type, float time);
    bool IsPlayingAnim(AnimType type) const;
    bool IsPlayingAnyAnim() const;
    void PlaySpeIdle();
    // HURT, then back to IDLE.
    void Hurt();
    // Plays DIE; one second before it ends (at its end when it is shorter) the effect plays at the
    // BODY node unless the name is empty; at its end the actor goes back to its pool.
    void Die(const std::string& effect);
    bool IsDie() const { return dead_; }

    // The model's node of that type (ROOT is the model itself; the others are descendants named
    // after the type), or none.
    engine::GameObject* GetRoot(RootType type);
    // A pooled effect at the node (the model when it has no such node); see BattleRoots::PlayEffect.
    GameBase::PoolCtrl* PlayEffect(const std::string& name, RootType root, float lifetime);
    // Shows or hides the model's renderers.
    void Show(bool show);
    bool IsShown() const { return shown_; }
    // Holds the clips and the actor's timers.
    void Pause(bool pause);
    bool IsPaused() const { return paused_; }
    void OrthoGraphicMode() { orthographic_ = true; }
    void PerspectiveMode() { orthographic_ = false; }
    bool IsOrthoGraphic() const { return orthographic_; }

    // The sound id of each voice (0: none), played as sound effects through the audio manager.
    std::array<int, BattleTypes::kVoiceNames.size()> VoiceIds{};
    void PlayVoice(VoiceType type);
    // One of the idle voices that has a sound, at random.
    void RandomPlayVoice();

    GameBase::TimerMgr& Timers() { return timers_; }

    // The controller the actor plays through: its own after Initialize, or one it is given. A given
    // one that is shared (a script's) is held while it is assigned: until the next assignment, the
    // next Initialize or the actor's end.
    void SetAnimCtrl(std::shared_ptr<AnimationCtrl> ctrl);
    AnimationCtrl* m_kAnimCtrl = nullptr;
    int ForceID = 0;
    int FormationID = 0;

private:
    std::unique_ptr<AnimationCtrl> animCtrl_;
    std::shared_ptr<AnimationCtrl> givenAnimCtrl_;
    std::array<engine::Ref<engine::GameObject>, BattleTypes::kRootNames.size()> roots_;
    GameBase::TimerMgr timers_;
    bool dead_ = false;
    bool paused_ = false;
    bool shown_ = true;
    bool orthographic_ = false;
};
