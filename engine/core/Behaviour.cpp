#include "engine/core/Behaviour.h"

#include <algorithm>
#include <bit>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr int kLiveList = 4;
std::uint32_t g_nextInvokeId = 1;
}  // namespace

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLiveState();
}

void Behaviour::RefreshLiveState() {
    GameObject* go = gameObject();
    const bool objectLive = go != nullptr && go->activeInHierarchy() && !go->isBeingDestroyed() && !IsDestroyed();
    // Deactivating (not merely disabling) stops the object's routines.
    if (!objectLive && routines_ != nullptr) StopAllCoroutines();
    const bool want = objectLive && enabled_ && awoken() && !destroyingSelf_;
    if (want != live_) SetLive(want);
}

void Behaviour::SetLive(bool live) {
    Runtime& rt = Runtime::Instance();
    live_ = live;
    if (live) {
        rt.Register(this, kLiveList);
        for (int i = 0; i < 4; ++i) {
            if (phaseMask_ & (1u << i)) rt.Register(this, i);
        }
        if (!started_ && !startQueued_) rt.QueueStart(this);
        Runtime::Guard(this, [this] { OnEnable(); });
    } else {
        for (int i = 0; i < kPhaseListCount; ++i) rt.Unregister(this, i);
        Runtime::Guard(this, [this] { OnDisable(); });
    }
}

void Behaviour::SetPhaseEnabled(BehaviourPhase phase, bool on) {
    const bool has = (phaseMask_ & phase) != 0;
    if (has == on) return;
    phaseMask_ = static_cast<std::uint8_t>(on ? (phaseMask_ | phase) : (phaseMask_ & ~phase));
    if (!live_) return;
    const int list = std::countr_zero(static_cast<unsigned>(phase));
    if (on) {
        Runtime::Instance().Register(this, list);
    } else {
        Runtime::Instance().Unregister(this, list);
    }
}

void Behaviour::DestroyNow() {
    if (IsDestroyed()) return;
    destroyingSelf_ = true;
    RefreshLiveState();  // OnDisable when it was live
    StopAllCoroutines();
    CancelInvoke();
    Runtime::Instance().ForgetStart(this);
    Component::DestroyNow();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* go = gameObject();
    if (go == nullptr || IsDestroyed() || destroyingSelf_ || !go->activeInHierarchy() || go->isBeingDestroyed()) {
        Debug::LogError(base::Format("Coroutine couldn't be started because the the game object '{0}' is inactive!",
                                     go ? go->name() : name()),
                        this);
        return {};
    }
    return Runtime::Instance().routines().Start(this, routine.Release());
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Runtime::Instance().routines().Stop(routine); }

void Behaviour::StopAllCoroutines() { Runtime::Instance().routines().StopAll(this); }

void Behaviour::Invoke(std::string methodName, float delay) {
    if (!HasMessage(methodName)) {
        Debug::LogError(base::Format("Trying to Invoke method: {0}.{1} couldn't be called.", name(), methodName), this);
        return;
    }
    ScheduleInvoke(std::move(methodName), nullptr, delay, 0.0f, false);
}

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    if (fn) ScheduleInvoke({}, std::move(fn), delay, 0.0f, false);
}

void Behaviour::InvokeRepeating(std::string methodName, float delay, float repeatRate) {
    if (!HasMessage(methodName)) {
        Debug::LogError(base::Format("Trying to Invoke method: {0}.{1} couldn't be called.", name(), methodName), this);
        return;
    }
    ScheduleInvoke(std::move(methodName), nullptr, delay, repeatRate, true);
}

void Behaviour::ScheduleInvoke(std::string name, std::function<void()> fn, float delay, float rate, bool repeating) {
    if (IsDestroyed()) return;
    const std::uint32_t id = g_nextInvokeId++;
    invokes_.push_back(InvokeRecord{id, std::move(name), std::move(fn), rate, repeating});
    Runtime::Instance().routines().ScheduleInvoke(this, id, Time::timeAsDouble() + std::max(0.0f, delay));
}

void Behaviour::FireInvoke(std::uint32_t id, double due) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& r) { return r.id == id; });
    if (it == invokes_.end()) return;  // cancelled
    InvokeRecord record = *it;
    if (record.repeating) {
        // At most one call per frame; a rate shorter than the frame does not pile up calls.
        double next = due + std::max(0.0f, record.repeatRate);
        next = std::max(next, Time::timeAsDouble());
        Runtime::Instance().routines().ScheduleInvoke(this, id, next);
    } else {
        invokes_.erase(it);
    }
    Runtime::Guard(this, [&] {
        if (record.fn) {
            record.fn();
        } else if (!CallMessage(record.name)) {
            Debug::LogError(base::Format("Trying to Invoke method: {0}.{1} couldn't be called.", name(), record.name),
                            this);
        }
    });
}

void Behaviour::CancelInvoke() { invokes_.clear(); }

void Behaviour::CancelInvoke(std::string_view methodName) {
    std::erase_if(invokes_, [&](const InvokeRecord& r) { return !r.fn && r.name == methodName; });
}

bool Behaviour::IsInvoking() const { return !invokes_.empty(); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeRecord& r) { return !r.fn && r.name == methodName; });
}

}  // namespace engine
