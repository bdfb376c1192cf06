#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };

// Legacy clip player. Every enabled Animation is advanced once a frame in scaled time right after
// Update (the AfterUpdate hook), so LateUpdate sees this frame's pose and state times. Clip events
// reach the object as messages (the handler's argument holds the AnimationEvent) after all states
// of the component have moved. A state with weight 0 is not sampled; inside a layer the weights
// are normalised.
class Animation : public Behaviour {
public:
    using Behaviour::Start;  // the state overload below must not hide the frame hook
    Animation();
    ~Animation() override;

    void OnEnable() override;
    void OnDisable() override;

    AnimationClip* clip() const { return clip_.get(); }
    // Makes the clip the default one, adding it under its own name when it is not a state yet.
    void SetClip(AnimationClip* clip);
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    AnimationWrapMode wrapMode() const { return wrapMode_; }
    // Also sets the wrap mode of every state.
    void SetWrapMode(AnimationWrapMode mode);
    AnimationCullingType cullingType() const { return cullingType_; }
    void SetCullingType(AnimationCullingType type) { cullingType_ = type; }

    // Any state enabled.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Null when there is no state of that name.
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    AnimationState* GetState(std::string_view name) const;
    std::vector<AnimationState*> states() const;

    // Plays the default clip. False when there is none.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Starts the state from its beginning unless it is already playing; stops the others of its
    // layer (or all). False, with a warning, when there is no such state.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in over `fadeLength` seconds and the others of its layer (or all) out; they
    // stop once their weight reaches 0.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades only this state toward `targetWeight`; the others are left as they are.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // A copy of the state ("<name> - Queued Clone") that starts when the others have stopped
    // (CompleteOthers: the others of its layer, or all with StopAll) or at once (PlayNow), and is
    // removed when it stops. Null when there is no such state.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    // Stop disables and rewinds; queued copies are dropped.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Poses the object from the current states without advancing them.
    void Sample();

    // Adds (or replaces) the state `newName` playing the clip. A null clip is ignored.
    void AddClip(AnimationClip* clip, std::string newName);
    void RemoveClip(std::string_view name);
    // Removes every state of the clip.
    void RemoveClip(const AnimationClip* clip);
    int GetClipCount() const;
    AnimationClip* GetClip(std::string_view name) const;

    // Moves the states by `dt` seconds, poses the object and fires the events passed. The frame
    // hook calls this; tests and tools may too.
    void Advance(float dt);

private:
    struct PendingEvent {
        AnimationEvent event;
        std::string stateName;
    };

    AnimationState* Find(std::string_view name) const;
    AnimationWrapMode EffectiveWrap(const AnimationState& s) const;
    void StopState(AnimationState& s);
    void StopOthers(const AnimationState& keep, PlayMode mode, bool fade, float fadeLength);
    void Start(AnimationState& s);
    AnimationState* Enqueue(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode);
    void StartWaiting();
    void Pose();
    void CollectEvents(const AnimationState& s, float from, float to, std::vector<PendingEvent>& out) const;
    bool OthersPlaying(const AnimationState& queued) const;

    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationWrapMode wrapMode_ = AnimationWrapMode::Default;
    AnimationCullingType cullingType_ = AnimationCullingType::AlwaysAnimate;
    bool playAutomatically_ = true;
};

// Registers Animation, Animator and their fields with the component registry (idempotent).
void RegisterAnimationComponents();

}  // namespace engine
