#pragma once
// Plays an actor's clips by animation type on the engine's legacy animation component. Each type
// has a clip name (by default the type's own name); a type without a name (a number IntToEnum made
// that no value has) plays nothing and reads as not playing, length 0.
#include <array>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "engine/animation/Animation.h"
#include "engine/core/Ref.h"

class AnimationCtrl {
public:
    explicit AnimationCtrl(engine::Animation* animation);

    engine::Animation* animation() const { return animation_.get(); }

    // Names in type order from IDLE; a shorter list keeps the names after it.
    void SetAnimNames(const std::vector<std::string>& names);
    void SetAnimName(AnimType type, const std::string& name);
    const std::string* GetAnimName(AnimType type) const;

    // Plays the type's clip from its start (cross-fading over `fade` seconds when above 0).
    void CallAnim(AnimType type, float fade = 0.0f);
    // Plays the type's clip from `time` seconds in.
    void CallAnimWithTime(AnimType type, float time);
    // SPE_IDLE, then back to IDLE.
    void PlaySpeIdle();
    // DRAWCARD_JUMP1, then back to IDLE.
    void PlayGetHeroAnim();
    void Stop();
    void Stop(AnimType type);

    float GetAnimLength(AnimType type) const;
    // What is left of the type's clip while it plays; 0 otherwise.
    float GetRemainLength(AnimType type) const;
    // Kept for the type: applies to its clip now and whenever it plays again.
    void SetAnimSpeed(AnimType type, float speed);
    // Poses the actor at `time` seconds into the type's clip without playing it.
    void Sample(AnimType type, float time);
    // Holds every clip where it is (true) or lets them run on (false).
    void Pause(bool pause);
    bool IsPaused() const { return paused_; }

    bool IsPlayingAnim(AnimType type) const;
    bool IsPlaying() const;

private:
    engine::AnimationState* State(AnimType type) const;
    float Speed(AnimType type) const;
    void ApplySpeed(AnimType type);

    engine::Ref<engine::Animation> animation_;
    std::array<std::string, BattleTypes::kAnimNames.size()> names_;
    std::array<float, BattleTypes::kAnimNames.size()> speeds_;
    bool paused_ = false;
};
