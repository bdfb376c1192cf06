#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// Per-frame phases a behaviour may take part in. Only behaviours whose class overrides the method
// are put on that phase's list, so the runtime makes no call for the others.
enum BehaviourPhase : std::uint8_t {
    kPhaseUpdate = 1 << 0,
    kPhaseLateUpdate = 1 << 1,
    kPhaseFixedUpdate = 1 << 2,
    kPhaseGUI = 1 << 3,
};
inline constexpr int kPhaseListCount = 5;  // the four above plus the list of every live behaviour

// A component with an enabled flag and the script lifecycle. The lifecycle methods are public so
// that AddComponent<T> can see at compile time which ones T overrides; override them as public
// (a protected override still works, it is just called every frame).
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const { return live_; }

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine's first step inside the call. Refused (error logged, empty handle) when the
    // object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    // Stops every routine this behaviour hosts, nested ones included.
    void StopAllCoroutines();

    // Delays are in scaled seconds. A named invoke calls the message registered under that name.
    void Invoke(std::string methodName, float delay);
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::string methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    std::uint8_t phaseMask() const { return phaseMask_; }
    bool started() const { return started_; }

    // Phase mask of a class: the phases it (or a base between it and Behaviour) overrides.
    template <class T>
    static constexpr std::uint8_t PhaseMaskOf();

protected:
    // Lets a behaviour leave (or rejoin) a phase at run time, e.g. a script wrapper whose script
    // has no Update function.
    void SetPhaseEnabled(BehaviourPhase phase, bool on);
    void RefreshLiveState() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;
    friend class ComponentRegistry;
    template <class T>
    friend void PrepareNewComponent(Component& c);

    struct InvokeRecord {
        std::uint32_t id;
        std::string name;
        std::function<void()> fn;
        float repeatRate;
        bool repeating;
    };
    void ScheduleInvoke(std::string name, std::function<void()> fn, float delay, float rate,
                        bool repeating);
    void FireInvoke(std::uint32_t id, double due);
    void SetLive(bool live);

    std::vector<InvokeRecord> invokes_;
    RoutineTask* routines_ = nullptr;  // intrusive list of hosted routines
    std::int32_t phaseSlot_[kPhaseListCount] = {-1, -1, -1, -1, -1};
    std::uint8_t phaseMask_ = 0;
    bool enabled_ = true;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyingSelf_ = false;
};

namespace detail {
template <class T>
concept UpdateNotOverridden = requires { &T::Update; } && std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept LateUpdateNotOverridden =
    requires { &T::LateUpdate; } && std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
template <class T>
concept FixedUpdateNotOverridden =
    requires { &T::FixedUpdate; } && std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
template <class T>
concept GUINotOverridden = requires { &T::OnGUI; } && std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>;
}  // namespace detail

template <class T>
constexpr std::uint8_t Behaviour::PhaseMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!detail::UpdateNotOverridden<T>) mask |= kPhaseUpdate;
    if constexpr (!detail::LateUpdateNotOverridden<T>) mask |= kPhaseLateUpdate;
    if constexpr (!detail::FixedUpdateNotOverridden<T>) mask |= kPhaseFixedUpdate;
    if constexpr (!detail::GUINotOverridden<T>) mask |= kPhaseGUI;
    return mask;
}

template <class T>
void PrepareNewComponent(Component& c) {
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(c).phaseMask_ = Behaviour::PhaseMaskOf<T>();
}

}  // namespace engine

#include "engine/core/GameObject.h"
