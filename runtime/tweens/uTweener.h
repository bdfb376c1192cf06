#pragma once
// Base of the tween components: advances a factor from 0 to 1 (or back) every frame, shapes it
// with an easing or a curve and hands the result to the concrete tween.
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "lua/Delegate.h"
#include "runtime/tweens/EaseManager.h"

namespace uTools {

enum class Direction : std::int32_t { Reverse = -1, Toggle = 0, Forward = 1 };

class uTweener : public engine::Behaviour {
public:
    enum class Style : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };
    using Callback = lua::Delegate<void()>;
    using EventList = lua::DelegateList<void()>;

    uTweener() = default;

    void Start() override;
    void Update() override { Advance(); }
    void OnDisable() override { hasStarted = false; }

    void Sample(float factor, bool finished);
    void Play(bool forward);
    void Play(bool forward, bool restart);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void ResetToBeginning();
    void Toggle();
    void SetOnFinished(EventList list) { onFinished = std::move(list); }
    void AddOnFinished(const Callback& listener) { onFinished.Add(listener); }
    void RemoveOnFinished(const Callback& listener) { onFinished.Remove(listener); }
    void SetActionOnFinished(const Callback& action);
    // Combines one more target into onActionWhenFinished.
    void AddActionOnFinished(const Callback& action);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    float amountPerDelta() { return duration == lastDuration ? signedRate : RecomputeRate(); }
    float tweenFactor() const { return factor; }
    void SetTweenFactor(float v) { factor = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    Direction direction() { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    // Finds or adds a tween of class T on the object (group 0 only) and primes it.
    template <class T>
    static T* Begin(engine::GameObject* go, float duration);

    static engine::AnimationCurve DefaultCurve();
    // The class's full name, for messages.
    static std::string TypeName(const std::type_info& type);

    // The tween whose finish notifications are being delivered.
    static uTweener* current;

    // What every frame's advance reads, together, so a frame touches few cache lines per tween.
    EaseType method = EaseType::linear;
    Style style = Style::Once;
    bool ignoreTimeScale = true;
    bool hasStarted = false;
    float delay = 0.0f;
    float duration = 1.0f;
    float startTime = 0.0f;
    float lastDuration = 0.0f;
    float signedRate = 1000.0f;
    float factor = 0.0f;
    Callback onUpdate;

    engine::AnimationCurve animationCurve = DefaultCurve();
    bool steeperCurves = false;
    int tweenGroup = 0;
    EventList onFinished;
    engine::Ref<engine::GameObject> eventReceiver;
    std::optional<std::string> callWhenFinished;
    std::vector<Callback> onActionWhenFinished;

protected:
    virtual void ApplyFactor(float value, bool finished) = 0;
    // The end of every class-wide start: a non-positive duration jumps to the end and stops,
    // without finish notifications.
    void EndIfInstant(float d) {
        if (d > 0.0f) return;
        Sample(1.0f, true);
        SetEnabled(false);
    }
    // One advance of the factor; run every frame, at start and at the end of Play.
    void Advance();

private:
    float RecomputeRate();
    // Sample's body, inlined into every frame's advance.
    void SampleAt(float factor, bool finished);
    void Prime(float duration);
    void NotifyFinished();
};

template <class T>
T* uTweener::Begin(engine::GameObject* go, float duration) {
    if (go == nullptr) return nullptr;
    T* comp = go->GetComponent<T>();
    if (comp != nullptr && comp->tweenGroup != 0) {
        comp = nullptr;
        for (T* c : go->GetComponents<T>()) {
            if (c != nullptr && c->tweenGroup == 0) {
                comp = c;
                break;
            }
        }
    }
    if (comp == nullptr) comp = go->AddComponent<T>();
    if (comp == nullptr) {
        engine::Debug::LogError("Unable to add " + TypeName(typeid(T)) + " to " + go->name());
        return nullptr;
    }
    comp->Prime(duration);
    return comp;
}

// Start value, end value and current value over a value type.
template <class T>
class uTween : public uTweener {
public:
    T from{};
    T to{};

    virtual T value() const { return currentValue; }
    virtual void SetValue(const T& v) { currentValue = v; }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

protected:
    // The start pattern of every value tween's class-wide Begin.
    template <class TTween>
    static TTween* BeginValue(engine::GameObject* go, const T& fromValue, const T& toValue, float duration,
                              float delayTime) {
        TTween* tw = uTweener::Begin<TTween>(go, duration);
        if (tw == nullptr) return nullptr;
        tw->SetValue(fromValue);
        tw->from = fromValue;
        tw->to = toValue;
        tw->delay = delayTime;
        tw->duration = duration;
        tw->EndIfInstant(duration);
        return tw;
    }

    T currentValue{};
};

}  // namespace uTools
