/*
 * Holds the arithmetic of one clip's play state. Time and speed are stored unnormalised and
 * divided by the clip length on request, reading as 0 when the length is 0. Setting a weight
 * directly cancels a running fade.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {
    if (clip_) wrapMode_ = clip_->wrapMode();
}

void AnimationState::SetTime(float t) {
    time_ = t;
    fireFromStart_ = t == 0.0f;
}

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length()); }

float AnimationState::normalizedSpeed() const {
    const float len = length();
    return len > 0.0f ? speed_ / len : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float s) { speed_ = s * length(); }

void AnimationState::SetWeight(float w) {
    weight_ = w;
    fading_ = false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    stopAtZero_ = stopAtZero;
    if (seconds <= 0.0f) {
        weight_ = target;
        fading_ = false;
        return;
    }
    fadeTarget_ = target;
    // Going from 0.25 to 1 in 0.5 s gives 0.75 / 0.5 = 1.5 units per second; a target equal to the
    // weight gives 0 and no fade.
    fadeRate_ = std::fabs(target - weight_) / seconds;
    fading_ = fadeRate_ > 0.0f;
    if (!fading_) weight_ = target;
}

}  // namespace engine
