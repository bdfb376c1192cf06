#include "runtime/tweens/uTweener.h"

#include <cxxabi.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/Time.h"

namespace uTools {

uTweener* uTweener::current = nullptr;

namespace {
// A wrapped failure is logged as its deepest cause, the error that actually happened.
std::exception_ptr Innermost(std::exception_ptr e) {
    for (;;) {
        try {
            std::rethrow_exception(e);
        } catch (const std::nested_exception& n) {
            if (!n.nested_ptr()) return e;
            e = n.nested_ptr();
        } catch (...) {
            return e;
        }
    }
}
}  // namespace

engine::AnimationCurve uTweener::DefaultCurve() {
    return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)});
}

std::string uTweener::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // Written as the scripts name the class: "uTools.uTweenAlpha".
    std::string dotted;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += full[i];
        }
    }
    return dotted;
}

void uTweener::Start() { Advance(); }

float uTweener::RecomputeRate() {
    lastDuration = duration;
    const float speed = duration > 0.0f ? 1.0f / duration : 1000.0f;
    signedRate = signedRate < 0.0f ? -std::fabs(speed) : std::fabs(speed);
    return signedRate;
}

[[gnu::always_inline]] inline void uTweener::SampleAt(float f, bool finished) {
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    // Linear, the default, without the call: the very arithmetic EasingFromType does for it.
    const float v = method == EaseType::linear ? 0.0f + (1.0f - 0.0f) * f
                    : method != EaseType::none ? EaseManager::EasingFromType(0.0f, 1.0f, f, method)
                                               : animationCurve.Evaluate(animationCurve.Evaluate(f));
    ApplyFactor(v, finished);
    if (onUpdate) onUpdate();
}

void uTweener::Advance() {
    const float delta = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float now = ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
    if (!hasStarted) {
        hasStarted = true;
        startTime = now + delay;
    }
    if (now < startTime) return;
    factor += amountPerDelta() * delta;
    if (style == Style::Loop) {
        if (factor > 1.0f) factor -= std::floor(factor);
    } else if (style == Style::PingPong) {
        if (factor > 1.0f) {
            factor = 1.0f - (factor - std::floor(factor));
            signedRate = -signedRate;
        } else if (factor < 0.0f) {
            factor = -factor;
            factor -= std::floor(factor);
            signedRate = -signedRate;
        }
    }
    if (style == Style::Once && (duration == 0.0f || factor > 1.0f || factor < 0.0f)) {
        factor = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
        SampleAt(factor, true);
        SetEnabled(false);
        NotifyFinished();
    } else {
        SampleAt(factor, false);
    }
}

void uTweener::NotifyFinished() {
    if (current == this) return;
    uTweener* previous = current;
    current = this;
    onFinished.Invoke();
    const auto actions = onActionWhenFinished;
    for (const auto& action : actions) {
        try {
            action();
        } catch (...) {
            engine::Debug::LogException(Innermost(std::current_exception()), this);
        }
    }
    if (eventReceiver && callWhenFinished && !callWhenFinished->empty()) {
        eventReceiver->SendMessage(*callWhenFinished, std::any(this), engine::SendMessageOptions::DontRequireReceiver);
    }
    current = previous;
}

void uTweener::Sample(float f, bool finished) { SampleAt(f, finished); }

void uTweener::Play(bool forward) {
    const float rate = std::fabs(amountPerDelta());
    signedRate = forward ? rate : -rate;
    SetEnabled(true);
    Advance();
}

void uTweener::Play(bool forward, bool restart) {
    if (restart) ResetToBeginning();
    Play(forward);
}

void uTweener::ResetToBeginning() {
    hasStarted = false;
    factor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(factor, false);
}

void uTweener::Toggle() {
    if (factor > 0.0f) {
        signedRate = -amountPerDelta();
    } else {
        signedRate = std::fabs(amountPerDelta());
    }
    SetEnabled(true);
}

void uTweener::SetActionOnFinished(const Callback& action) {
    onActionWhenFinished.clear();
    if (action) onActionWhenFinished.push_back(action);
}

void uTweener::AddActionOnFinished(const Callback& action) {
    if (action) onActionWhenFinished.push_back(action);
}

void uTweener::Prime(float d) {
    hasStarted = false;
    duration = d;
    factor = 0.0f;
    signedRate = std::fabs(amountPerDelta());
    style = Style::Once;
    animationCurve = DefaultCurve();
    eventReceiver = nullptr;
    callWhenFinished.reset();
    SetEnabled(true);
}

}  // namespace uTools
