/*
 * Maps animation types to clip names and speeds, held in two arrays indexed by type, and drives
 * the engine's animation component with them. Playing and querying a type goes through State; when
 * that gives null, the call does nothing or returns 0 or false. Speeds and the pause flag are kept
 * here, so ApplySpeed can set a clip's speed again whenever it starts or a pause ends.
 */
#include "battle/AnimationCtrl.h"

AnimationCtrl::AnimationCtrl(engine::Animation* animation) : animation_(animation) {
    for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = std::string(BattleTypes::kAnimNames[i]);
    speeds_.fill(1.0f);
}

void AnimationCtrl::SetAnimNames(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size() && i < names_.size(); ++i) names_[i] = names[i];
}

void AnimationCtrl::SetAnimName(AnimType type, const std::string& name) {
    if (auto i = BattleTypes::Index(type, names_.size())) names_[*i] = name;
}

const std::string* AnimationCtrl::GetAnimName(AnimType type) const {
    // The pointer leads into names_, so it shows later renames and must not outlive the
    // controller.
    auto i = BattleTypes::Index(type, names_.size());
    return i ? &names_[*i] : nullptr;
}

engine::AnimationState* AnimationCtrl::State(AnimType type) const {
    const std::string* name = GetAnimName(type);
    engine::Animation* a = animation_.get();
    return name && a ? a->GetState(*name) : nullptr;
}

float AnimationCtrl::Speed(AnimType type) const {
    auto i = BattleTypes::Index(type, speeds_.size());
    return i ? speeds_[*i] : 1.0f;
}

void AnimationCtrl::ApplySpeed(AnimType type) {
    // A pause writes 0 to the clip but leaves speeds_ alone: a speed of 2 set during a pause takes
    // effect at Pause(false).
    if (engine::AnimationState* s = State(type)) s->SetSpeed(paused_ ? 0.0f : Speed(type));
}

void AnimationCtrl::CallAnim(AnimType type, float fade) {
    engine::AnimationState* s = State(type);
    if (s == nullptr) return;
    engine::Animation* a = animation_.get();
    a->Stop(s->name());  // from the start, also when it plays already
    if (fade > 0.0f) {
        a->CrossFade(s->name(), fade);
    } else {
        a->Play(s->name());
    }
    // Needed on every start, so that a clip called during a pause is held at speed 0.
    ApplySpeed(type);
}

void AnimationCtrl::CallAnimWithTime(AnimType type, float time) {
    CallAnim(type);
    // The time is set last because CallAnim stops the clip and starts it over.
    if (engine::AnimationState* s = State(type)) s->SetTime(time);
}

void AnimationCtrl::PlaySpeIdle() {
    CallAnim(AnimType::SPE_IDLE);
    // IDLE is queued only behind a clip that exists. A state found here also proves that
    // animation_ is set, which the next line needs.
    if (const std::string* idle = GetAnimName(AnimType::IDLE); idle && State(AnimType::SPE_IDLE))
        animation_->PlayQueued(*idle);
}

void AnimationCtrl::PlayGetHeroAnim() {
    CallAnim(AnimType::DRAWCARD_JUMP1);
    if (const std::string* idle = GetAnimName(AnimType::IDLE); idle && State(AnimType::DRAWCARD_JUMP1))
        animation_->PlayQueued(*idle);
}

void AnimationCtrl::Stop() {
    if (engine::Animation* a = animation_.get()) a->Stop();
}

void AnimationCtrl::Stop(AnimType type) {
    if (engine::AnimationState* s = State(type)) animation_->Stop(s->name());
}

float AnimationCtrl::GetAnimLength(AnimType type) const {
    engine::AnimationState* s = State(type);
    return s ? s->length() : 0.0f;
}

float AnimationCtrl::GetRemainLength(AnimType type) const {
    engine::AnimationState* s = State(type);
    if (s == nullptr || !s->enabled()) return 0.0f;
    // This is clip time and ignores the speed. A 2-second clip at time 2.5 would give -0.5, which
    // is returned as 0.
    const float left = s->length() - s->time();
    return left > 0.0f ? left : 0.0f;
}

void AnimationCtrl::SetAnimSpeed(AnimType type, float speed) {
    auto i = BattleTypes::Index(type, speeds_.size());
    if (!i) return;
    speeds_[*i] = speed;
    ApplySpeed(type);
}

void AnimationCtrl::Sample(AnimType type, float time) {
    engine::AnimationState* s = State(type);
    if (s == nullptr) return;
    engine::Animation* a = animation_.get();
    // The other clips are stopped so that this one alone, at full weight, shapes the pose. It is
    // enabled just for the sampling and disabled again so that it does not run on.
    a->Stop();
    s->SetEnabled(true);
    s->SetWeight(1.0f);
    s->SetTime(time);
    a->Sample();
    s->SetEnabled(false);
}

void AnimationCtrl::Pause(bool pause) {
    paused_ = pause;
    // Goes over all types, not just the playing ones, so every known clip gets 0 or its own speed
    // back.
    for (std::size_t i = 0; i < names_.size(); ++i) ApplySpeed(static_cast<AnimType>(i));
}

bool AnimationCtrl::IsPlayingAnim(AnimType type) const {
    engine::AnimationState* s = State(type);
    return s != nullptr && animation_->IsPlaying(s->name());
}

bool AnimationCtrl::IsPlaying() const {
    engine::Animation* a = animation_.get();
    return a != nullptr && a->isPlaying();
}
