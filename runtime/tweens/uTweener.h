#pragma once
// Base of the tween components: advances a factor from 0 to 1 (or back) every frame, shapes it
// with an easing or a curve and hands the result to the concrete tween.
#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "lua/Delegate.h"
#include "runtime/tweens/EaseManager.h"

namespace uTools {

enum class Direction : std::int32_t { Reverse = -1, Toggle = 0, Forward = 1 };

class uTweener;

// What a tween's frame needs less often than every step, in a block of its own slab made beside
// its TweenState: the component, the run bookkeeping, the delay, the duration the rate was last
// computed for and a 3-vector tween's values.
struct alignas(64) TweenRest {
    uTweener* owner = nullptr;
    std::uint32_t run = 0;   // while live, the number of its run (counted from 1); else 0
    std::uint32_t slot = 0;  // its place in that run
    float delay = 0.0f;
    float lastDuration = 0.0f;
    // The start, end and current value of a 3-vector tween.
    struct {
        engine::Vector3 from, to, value;
    } vectors;
};
static_assert(sizeof(TweenRest) == 64);

// What every tween's frame step reads and writes, one cache line, kept apart from the component in
// slab-made blocks: the runs that hold the kit's place on the engine's Update list walk these in
// order, so a pass reads one dense line per tween. A float tween's frame reads nothing else.
struct alignas(64) TweenState {
    TweenRest* rest = nullptr;
    lua::Delegate<void()> onUpdate;
    float factor = 0.0f;
    float signedRate = 1000.0f;
    float duration = 1.0f;
    float startTime = 0.0f;
    // The start, end and current value of a float tween.
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;
    std::uint8_t method = static_cast<std::uint8_t>(EaseType::linear);
    std::uint8_t style = 0;
    // Listener calls of this tween under way (a listener may sample its own tween again).
    std::uint8_t listening = 0;
    // A tween without a target (`uTweenFloat`, `uTweenVector3`): its ApplyFactor would only set its
    // value from its ends, so the frame does that in place instead of calling it.
    enum class InPlace : std::uint8_t { No, Float, Vector3 };
    InPlace inPlace : 2 = InPlace::No;
    bool ignoreTimeScale : 1 = true;
    bool hasStarted : 1 = false;
    bool started : 1 = false;  // the engine has run the component's Start
    // The duration differs from the one the rate was computed for (`rest->lastDuration`).
    bool rateStale : 1 = true;
    // A listener call replaced the listener, which is then kept until the calls all return.
    bool replacedWhileListening : 1 = false;
};
static_assert(sizeof(TweenState) == 64);

class uTweener : public engine::Behaviour {
public:
    enum class Style : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };
    using Callback = lua::Delegate<void()>;
    using EventList = lua::DelegateList<void()>;

    uTweener();
    ~uTweener() override;
    uTweener(const uTweener&) = delete;
    uTweener& operator=(const uTweener&) = delete;

    // The engine does not call tweens one by one each frame: while live, a tween is on a run that
    // stands in its place on the Update list (so no Update here). Final, so the run's membership
    // follows the live state exactly.
    void Start() override;
    void OnEnable() final;
    void OnDisable() final;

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

    float amountPerDelta() { return s_.rateStale ? RecomputeRate() : s_.signedRate; }
    float tweenFactor() const { return s_.factor; }
    void SetTweenFactor(float v) { s_.factor = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    Direction direction() { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    EaseType method() const { return static_cast<EaseType>(s_.method); }
    void SetMethod(EaseType m) { s_.method = static_cast<std::uint8_t>(m); }
    Style style() const { return static_cast<Style>(s_.style); }
    void SetStyle(Style st) { s_.style = static_cast<std::uint8_t>(st); }
    bool ignoreTimeScale() const { return s_.ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { s_.ignoreTimeScale = on; }
    float delay() const { return s_.rest->delay; }
    void SetDelay(float d) { s_.rest->delay = d; }
    float duration() const { return s_.duration; }
    void SetDuration(float d) {
        s_.duration = d;
        s_.rateStale = !(d == s_.rest->lastDuration);
    }
    float signedRate() const { return s_.signedRate; }
    void SetSignedRate(float r) { s_.signedRate = r; }
    bool hasStarted() const { return s_.hasStarted; }
    float startTime() const { return s_.startTime; }
    const Callback& onUpdate() const { return s_.onUpdate; }
    // A listener replaced during its own call lives on until that call returns.
    void SetOnUpdate(const Callback& cb);

    // Finds or adds a tween of class T on the object (group 0 only) and primes it.
    template <class T>
    static T* Begin(engine::GameObject* go, float duration);

    static engine::AnimationCurve DefaultCurve();
    // The class's full name, for messages.
    static std::string TypeName(const std::type_info& type);

    // The tween whose finish notifications are being delivered.
    static uTweener* current;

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
    // One advance of the factor; run at start and at the end of Play.
    void Advance();
    TweenState& state() { return s_; }
    const TweenState& state() const { return s_; }

private:
    friend class TweenRun;
    // The frame's clock, read once per pass: the engine moves it only between frames.
    struct Clock {
        float delta, unscaledDelta, now, unscaledNow;
        static Clock Read();
    };

    float RecomputeRate();
    // One frame's advance of a tween, the one step every tween takes.
    static void Step(TweenState& s, const Clock& clock);
    // Sample's body.
    static void SampleAt(TweenState& s, float factor, bool finished);
    static void CallOnUpdate(TweenState& s);
    static void EndListening(TweenState& s);
    void Prime(float duration);
    void Finish();
    void NotifyFinished();

    TweenState& s_;
    // Listeners replaced while they ran, released when the tween's listener calls have returned.
    std::vector<Callback> replacedListeners_;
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

// Start value, end value and current value over a value type. A float tween keeps the three in its
// TweenState, a 3-vector one in its TweenRest, where the frame reads them.
template <class T>
class uTween : public uTweener {
public:
    const T& from() const { return Store().from; }
    void SetFrom(const T& v) { Store().from = v; }
    const T& to() const { return Store().to; }
    void SetTo(const T& v) { Store().to = v; }

    virtual T value() const { return Current(); }
    virtual void SetValue(const T& v) { Current() = v; }

    void SetStartToCurrentValue() override { SetFrom(value()); }
    void SetEndToCurrentValue() override { SetTo(value()); }
    void SetCurrentValueToStart() override { SetValue(from()); }
    void SetCurrentValueToEnd() override { SetValue(to()); }

protected:
    // The start pattern of every value tween's class-wide Begin.
    template <class TTween>
    static TTween* BeginValue(engine::GameObject* go, const T& fromValue, const T& toValue, float duration,
                              float delayTime) {
        TTween* tw = uTweener::Begin<TTween>(go, duration);
        if (tw == nullptr) return nullptr;
        tw->SetValue(fromValue);
        tw->SetFrom(fromValue);
        tw->SetTo(toValue);
        tw->SetDelay(delayTime);
        tw->SetDuration(duration);
        tw->EndIfInstant(duration);
        return tw;
    }

    T& Current() { return Store().value; }
    const T& Current() const { return Store().value; }

private:
    static constexpr bool kFloat = std::is_same_v<T, float>;
    static constexpr bool kVector3 = std::is_same_v<T, engine::Vector3>;
    struct Values {
        T from{}, to{}, value{};
    };
    struct NoValues {};
    // Where the three values are: a float tween's state, a 3-vector tween's state, else its own.
    auto& Store() {
        if constexpr (kFloat) return state(); else if constexpr (kVector3) return state().rest->vectors; else return values_;
    }
    const auto& Store() const {
        if constexpr (kFloat) return state(); else if constexpr (kVector3) return state().rest->vectors; else return values_;
    }

    [[no_unique_address]] std::conditional_t<kFloat || kVector3, NoValues, Values> values_;
};

}  // namespace uTools
