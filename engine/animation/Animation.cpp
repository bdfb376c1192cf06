/*
 * Plays clips by name on one object through a list of states, each with its own time, weight,
 * layer and wrap mode. Play, CrossFade, Blend and the queue calls only prepare states; Advance
 * then moves the enabled ones, gathers the events they pass, hands the weighted samples to
 * AnimationPose, stops finished states and starts waiting copies. Messages go out last, from a
 * local list, because a handler may call back into the component. The component owns its states,
 * so a pointer given to a caller lasts only until that state is removed or replaced.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Bounds the work of one advance when a tiny looping clip meets a huge time step.
constexpr long kMaxEventCycles = 1000;

// The clip must already be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise; a clip on the stack cannot be used. The result shares ownership, so a state keeps its
// clip alive.
std::shared_ptr<AnimationClip> Share(AnimationClip* clip) {
    if (clip == nullptr) return nullptr;
    return std::static_pointer_cast<AnimationClip>(clip->shared_from_this());
}

void WarnMissing(std::string_view name) {
    Debug::LogWarningFormat("The animation state {0} could not be played because it couldn't be found!", name);
}

// Maps the running state time, which may lie far past the end, into the clip. With length 1, time
// 1.3 becomes 0.3 for Loop, 0.7 for PingPong and 1 for the clamped modes. A looping clip of length
// 0 stays at 0 instead of being wrapped by zero.
float SampleTime(const AnimationState& s, AnimationWrapMode wrap) {
    const float len = s.length();
    switch (wrap) {
    case AnimationWrapMode::Loop: return len > 0.0f ? Mathf::Repeat(s.time(), len) : 0.0f;
    case AnimationWrapMode::PingPong: return len > 0.0f ? Mathf::PingPong(s.time(), len) : 0.0f;
    default: return std::clamp(s.time(), 0.0f, std::max(0.0f, len));
    }
}

}  // namespace

// Exists for its initialiser: the registration runs during static initialisation, and the comma
// operator turns the call into a bool.
const bool kRegistered = (RegisterAnimationComponents(), true);

Animation::Animation() { AnimationSystem::EnsureHooks(); }

Animation::~Animation() { AnimationSystem::animations().Remove(this); }

void Animation::OnEnable() {
    AnimationSystem::animations().Add(this);
    if (playAutomatically_ && clip_) Play();
}

// Stop also resets times and drops queued copies, so enabling the component again begins from a
// clean set of stopped states.
void Animation::OnDisable() {
    AnimationSystem::animations().Remove(this);
    Stop();
}

// The default clip is played by its name, so a state of that name has to exist; one that is
// already there is kept. Null only clears the default and leaves the states alone.
void Animation::SetClip(AnimationClip* clip) {
    clip_ = Share(clip);
    if (clip != nullptr && GetState(clip->name()) == nullptr) AddClip(clip, clip->name());
}

void Animation::SetWrapMode(AnimationWrapMode mode) {
    wrapMode_ = mode;
    for (auto& s : states_) s->wrapMode_ = mode;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

// A running queued copy also answers to the name it was copied from, so "Walk" counts as playing
// while "Walk - Queued Clone" runs.
bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s->enabled_ && (s->name_ == name || (s->queued_ && s->source_ == name));
    });
}

// The first match wins. Two copies queued from the same state have the same name, so the earlier
// one is found.
AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name_ == name) return s.get();
    }
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const { return Find(name); }

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (const auto& s : states_) out.push_back(s.get());
    return out;
}

// The state's own mode comes first, then the component's, then Once. The result is never Default,
// so callers need not handle that value.
AnimationWrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    if (s.wrapMode_ != AnimationWrapMode::Default) return s.wrapMode_;
    if (wrapMode_ != AnimationWrapMode::Default) return wrapMode_;
    return AnimationWrapMode::Once;
}

// Leaves the state in the list, because callers are iterating over it; they erase stopped queued
// copies afterwards. Weight 0 makes a later fade begin from nothing, and fireFromStart_ lets an
// event at time 0 fire on the next run.
void Animation::StopState(AnimationState& s) {
    s.enabled_ = false;
    s.waiting_ = false;
    s.time_ = 0.0f;
    s.weight_ = 0.0f;
    s.fading_ = false;
    s.fireFromStart_ = true;
}

// A state that is already enabled keeps its time, so calling Play every frame does not restart it.
// The weight is left to the caller.
void Animation::Start(AnimationState& s) {
    if (!s.enabled_) {
        s.time_ = 0.0f;
        s.fireFromStart_ = true;
    }
    s.enabled_ = true;
    s.waiting_ = false;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode, bool fade, float fadeLength) {
    for (auto& up : states_) {
        AnimationState& s = *up;
        if (&s == &keep) continue;
        if (mode != PlayMode::StopAll && s.layer_ != keep.layer_) continue;
        // Only a running state has a pose to fade out. A waiting copy is stopped at once, which
        // cancels it, and the next Advance erases it.
        if (fade && s.enabled_ && !s.waiting_) {
            s.FadeTo(0.0f, fadeLength, true);
        } else {
            StopState(s);
        }
    }
}

bool Animation::Play(PlayMode mode) {
    if (!clip_) return false;
    return Play(clip_->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = Find(name);
    if (s == nullptr) {
        WarnMissing(name);
        return false;
    }
    StopOthers(*s, mode, false, 0.0f);
    Start(*s);
    s->SetWeight(1.0f);
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = Find(name);
    if (s == nullptr) {
        WarnMissing(name);
        return;
    }
    // Without a fade time there is nothing to spread the weight over, so this becomes a plain Play
    // that cuts the others off.
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    StopOthers(*s, mode, true, fadeLength);
    Start(*s);
    s->FadeTo(1.0f, fadeLength, false);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = Find(name);
    if (s == nullptr) {
        WarnMissing(name);
        return;
    }
    Start(*s);
    s->FadeTo(targetWeight, fadeLength, false);
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return Enqueue(name, 0.0f, queue, mode);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    return Enqueue(name, fadeLength, queue, mode);
}

// Copies the settings as they are now, so later changes to the source state do not reach the copy.
// PlayNow stops or fades the others at once; CompleteOthers marks the copy as waiting, and it
// still starts within this call when nothing blocks it.
AnimationState* Animation::Enqueue(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    AnimationState* src = Find(name);
    if (src == nullptr) {
        WarnMissing(name);
        return nullptr;
    }
    auto copy = std::make_unique<AnimationState>(src->name_ + " - Queued Clone", src->clip_);
    copy->speed_ = src->speed_;
    copy->wrapMode_ = src->wrapMode_;
    copy->layer_ = src->layer_;
    copy->blendMode_ = src->blendMode_;
    copy->queued_ = true;
    // Queuing a copy of a copy keeps the first name: the source stays "Walk", however many
    // suffixes the new name has, so Stop("Walk") and RemoveClip("Walk") reach it too.
    copy->source_ = src->queued_ ? src->source_ : src->name_;
    copy->queuedFade_ = fadeLength;
    copy->queuedAll_ = mode == PlayMode::StopAll;
    AnimationState* s = copy.get();
    states_.push_back(std::move(copy));
    if (queue == QueueMode::PlayNow) {
        StopOthers(*s, mode, fadeLength > 0.0f, fadeLength);
        Start(*s);
        s->FadeTo(1.0f, fadeLength, false);
    } else {
        s->waiting_ = true;
        StartWaiting();
    }
    return s;
}

// Copies that have not started are not enabled and so do not block each other; only running states
// do. The layer is ignored when the copy was queued with StopAll.
bool Animation::OthersPlaying(const AnimationState& queued) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s.get() != &queued && s->enabled_ && (queued.queuedAll_ || s->layer_ == queued.layer_);
    });
}

// Copies start in list order. With two waiting on layer 0, the first becomes enabled here and so
// holds back the second until it has stopped.
void Animation::StartWaiting() {
    for (auto& up : states_) {
        AnimationState& s = *up;
        if (!s.waiting_ || OthersPlaying(s)) continue;
        Start(s);
        // The starting weight must be set before FadeTo: 0 for a fade in, 1 for a copy that should
        // show fully from its first frame.
        s.weight_ = s.queuedFade_ > 0.0f ? 0.0f : 1.0f;
        s.FadeTo(1.0f, s.queuedFade_, false);
    }
}

void Animation::Stop() {
    for (auto& s : states_) StopState(*s);
    std::erase_if(states_, [](const auto& s) { return s->queued_; });
}

// Copies waiting for the stopped state are not started here; the next Advance does that.
void Animation::Stop(std::string_view name) {
    for (auto& s : states_) {
        if (s->name_ == name || (s->queued_ && s->source_ == name)) StopState(*s);
    }
    std::erase_if(states_, [](const auto& s) { return s->queued_ && !s->enabled_ && !s->waiting_; });
}

void Animation::Rewind() {
    for (auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name)) s->SetTime(0.0f);
}

void Animation::AddClip(AnimationClip* clip, std::string newName) {
    if (clip == nullptr) return;
    auto shared = Share(clip);
    // Replacing a state destroys the old object with its time, weight and fade, and pointers to it
    // become invalid.
    for (auto& s : states_) {
        if (s->name_ == newName) {
            s = std::make_unique<AnimationState>(std::move(newName), shared);
            return;
        }
    }
    auto state = std::make_unique<AnimationState>(std::move(newName), shared);
    // The component's mode fills in only when the new state has none of its own.
    if (wrapMode_ != AnimationWrapMode::Default && state->wrapMode_ == AnimationWrapMode::Default) {
        state->wrapMode_ = wrapMode_;
    }
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name || (s->queued_ && s->source_ == name); });
}

void Animation::RemoveClip(const AnimationClip* clip) {
    std::erase_if(states_, [&](const auto& s) { return s->clip_.get() == clip; });
    if (clip_.get() == clip) clip_.reset();
}

int Animation::GetClipCount() const {
    return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->queued_; }));
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* s = Find(name);
    return s ? s->clip() : nullptr;
}

// Appends the events passed between two running times, in the order they are met. Events are
// copied together with the state name, so the list stays valid when the clip or the states change
// later.
void Animation::CollectEvents(const AnimationState& s, float from, float to, std::vector<PendingEvent>& out) const {
    const AnimationClip* clip = s.clip();
    const float len = s.length();
    if (clip == nullptr || clip->events().empty() || len <= 0.0f) return;
    const auto& events = clip->events();
    auto emit = [&](float lo, float hi, bool inclusiveLo, bool reverse) {
        // Clip times (lo, hi], or [lo, hi) when playing backwards; the start point on request.
        const std::size_t first = out.size();
        for (const auto& e : events) {
            const bool inside = reverse ? (e.time >= lo && (e.time < hi || (inclusiveLo && e.time == hi)))
                                        : (e.time <= hi && (e.time > lo || (inclusiveLo && e.time == lo)));
            if (inside) out.push_back({e, s.name_});
        }
        // Clip events are sorted by rising time, so backward play flips the part added by this
        // call and leaves earlier entries as they were.
        if (reverse) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    };
    const AnimationWrapMode wrap = EffectiveWrap(s);
    if (wrap != AnimationWrapMode::Loop && wrap != AnimationWrapMode::PingPong) {
        // Once both times lie beyond the end they clamp to the same value, so a held last frame
        // fires nothing more. Equal times fire only at the start of a run, which lets an event at
        // 0 fire even with a zero step.
        const float a = std::clamp(from, 0.0f, len);
        const float b = std::clamp(to, 0.0f, len);
        if (b > a || (b == a && s.fireFromStart_)) {
            emit(a, b, s.fireFromStart_, false);
        } else if (b < a) {
            emit(b, a, s.fireFromStart_, true);
        }
        return;
    }
    if (to < from) return;  // looping backwards fires nothing
    long c0 = static_cast<long>(std::floor(from / len));
    const long c1 = static_cast<long>(std::floor(to / len));
    // Drops the oldest cycles of a huge step and keeps the latest ones.
    c0 = std::max(c0, c1 - kMaxEventCycles);
    // Splits the step at clip boundaries. With length 1, looping from 0.9 to 2.1 covers (0.9, 1],
    // then [0, 1], then [0, 0.1].
    for (long k = c0; k <= c1; ++k) {
        const float start = static_cast<float>(k) * len;
        const float lo = std::max(from, start) - start;
        const float hi = std::min(to, start + len) - start;
        if (hi < lo) continue;
        // False for a cycle entered from the one before, and also when the limit above moved c0
        // past the cycle holding `from`.
        const bool first = k == c0 && from >= start;
        // Odd cycles run backwards, so their times are mirrored. From 0.8 to 1.3 with length 1
        // gives (0.8, 1] and then [0.7, 1), which fires an event at the turning point once.
        if (wrap == AnimationWrapMode::PingPong && (k & 1) != 0) {
            emit(len - hi, len - lo, first && s.fireFromStart_, true);
        } else {
            const bool inclusive = first ? s.fireFromStart_ : wrap == AnimationWrapMode::Loop;
            // A loop that lands exactly on the boundary fires its time 0 events now; the next step
            // starts at that point exclusively and does not repeat them.
            if (hi > lo || inclusive) emit(lo, hi, inclusive, false);
        }
    }
}

void Animation::Advance(float dt) {
    std::vector<PendingEvent> events;
    std::vector<AnimationState*> finished;
    for (auto& up : states_) {
        AnimationState& s = *up;
        if (!s.enabled_ || s.waiting_) continue;
        if (s.fading_) {
            // At rate 2 and a step of 0.25 s, a weight of 1 goes to 0.5 and then to 0. The exact
            // comparison below relies on MoveTowards returning the target itself when the step
            // covers the gap.
            s.weight_ = Mathf::MoveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * dt);
            if (s.weight_ == s.fadeTarget_) {
                s.fading_ = false;
                if (s.fadeTarget_ == 0.0f && s.stopAtZero_) {
                    StopState(s);
                    continue;
                }
            }
        }
        const float from = s.time_;
        s.time_ += dt * s.speed_;
        CollectEvents(s, from, s.time_, events);
        s.fireFromStart_ = false;
        // Only Once ends by itself. The other modes stay enabled until something stops them, and
        // so keep a CompleteOthers copy on their layer waiting.
        if (EffectiveWrap(s) == AnimationWrapMode::Once) {
            const float len = s.length();
            const bool ended = s.speed_ >= 0.0f ? s.time_ >= len : s.time_ <= 0.0f;
            if (ended) {
                s.time_ = s.speed_ >= 0.0f ? len : 0.0f;
                finished.push_back(&s);
            }
        }
    }
    // Finished states give their last pose at their end time before they stop.
    Pose();
    // These raw pointers are still valid because nothing has changed the list since the loop; they
    // must be used before the erase. Waiting copies come last, so that states finished in this
    // step no longer block them.
    for (AnimationState* s : finished) StopState(*s);
    std::erase_if(states_, [](const auto& s) { return s->queued_ && !s->enabled_ && !s->waiting_; });
    StartWaiting();
    if (events.empty()) return;
    const Ref<Animation> self(this);
    for (const PendingEvent& e : events) {
        // A handler may destroy the component or detach it from its object, so both are checked
        // before each message.
        if (!self || gameObject() == nullptr) break;
        gameObject()->SendMessage(e.event.functionName, std::any(e.event), SendMessageOptions::DontRequireReceiver);
    }
}

void Animation::Sample() { Pose(); }

void Animation::Pose() {
    if (gameObject() == nullptr) return;
    // The set is ordered, so layers are applied from the lowest number up and higher ones lie over
    // lower ones.
    std::set<int> layers;
    for (const auto& s : states_) {
        if (s->enabled_ && !s->waiting_ && s->clip_ && !s->clip_->empty()) layers.insert(s->layer_);
    }
    // With nothing to sample, the transforms keep the values they have.
    if (layers.empty()) return;
    AnimationPose pose;
    for (int layer : layers) {
        pose.BeginLayer();
        for (const auto& s : states_) {
            if (!s->enabled_ || s->waiting_ || s->layer_ != layer || !s->clip_) continue;
            pose.Add(*s->clip_, SampleTime(*s, EffectiveWrap(*s)), s->weight_, transform(),
                     s->blendMode_ == AnimationBlendMode::Additive);
        }
        pose.EndLayer();
    }
    pose.Apply();
}

}  // namespace engine
