#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

// The play state of one clip inside an Animation component. Owned by that component; a pointer
// stays valid until the clip is removed or the component is destroyed.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    AnimationClip* clip() const { return clip_.get(); }

    // Seconds since the state started; keeps growing past the end for looping modes.
    float time() const { return time_; }
    // Events between the old and the new time are skipped, not fired.
    void SetTime(float t);
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    float normalizedSpeed() const;
    void SetNormalizedSpeed(float s);
    float length() const { return clip_ ? clip_->length() : 0.0f; }
    AnimationWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }
    float weight() const { return weight_; }
    void SetWeight(float w);
    bool enabled() const { return enabled_; }
    // Enabling keeps the time; disabling does not rewind (Stop does).
    void SetEnabled(bool on) { enabled_ = on; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    AnimationBlendMode blendMode() const { return blendMode_; }
    void SetBlendMode(AnimationBlendMode mode) { blendMode_ = mode; }

private:
    friend class Animation;

    void FadeTo(float target, float seconds, bool stopAtZero);
    void CancelFade() { fading_ = false; }

    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    AnimationWrapMode wrapMode_ = AnimationWrapMode::Default;
    AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
    int layer_ = 0;
    bool enabled_ = false;

    // Weight fade toward a target at a fixed rate (weight units per second).
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;
    bool fading_ = false;
    bool stopAtZero_ = false;
    // An event exactly at the start time fires only on the first advance after a start.
    bool fireFromStart_ = true;
    // Queued copies: waiting to start, and the state they were copied from.
    bool queued_ = false;
    bool waiting_ = false;
    std::string source_;
    float queuedFade_ = 0.0f;
    bool queuedAll_ = false;
};

}  // namespace engine
