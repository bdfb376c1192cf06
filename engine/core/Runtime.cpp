/*
 * Runs the engine's frame: Step moves the clocks, then works through hooks, fixed steps, Starts,
 * updates, routines, GUI and destruction in a fixed order. Behaviours sit in lists of raw pointers
 * and remember their own slots; removal leaves a null hole, so a list may change while a pass
 * walks it, and a later pass closes the holes. Hooks, posted functions and behaviour calls go
 * through Guard, so an exception is logged and the frame goes on. Only the posted queue is locked
 * and only the stop flag is atomic; the rest belongs to the thread that calls Step.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/Clock.h"
#include "base/Compact.h"
#include "engine/core/Debug.h"
#include "engine/core/GUI.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// These numbers index both lists_ and each behaviour's phaseSlot_, so code that calls Register or
// Unregister must use the same ones.
constexpr int kLiveList = 4;
constexpr int kUpdateList = 0;
constexpr int kLateUpdateList = 1;
constexpr int kFixedUpdateList = 2;
// Fixed steps one frame may run; more would mean the frame loop cannot keep up.
constexpr int kMaxFixedStepsPerFrame = 100;
constexpr int kGUIList = 3;
}  // namespace

Runtime& Runtime::Instance() {
    // Never destroyed: objects released during static destruction still reach it.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

Runtime::Runtime() : routines_(std::make_unique<RoutineScheduler>()) {
    for (auto& list : lists_) list.items.reserve(256);
}

Runtime::~Runtime() = default;

// Must be called from inside a catch handler; elsewhere std::current_exception returns null.
void Runtime::LogCurrentException(const Object* context) {
    Debug::LogException(std::current_exception(), context);
}

// ---- behaviour lists

void Runtime::Register(Behaviour* b, int list) {
    // A second entry would be called twice a pass, and the slot could point to only one of the
    // two.
    if (b->phaseSlot_[list] >= 0) return;
    PhaseList& pl = lists_[list];
    b->phaseSlot_[list] = static_cast<std::int32_t>(pl.items.size());
    pl.items.push_back(b);
}

void Runtime::Unregister(Behaviour* b, int list) {
    const std::int32_t slot = b->phaseSlot_[list];
    if (slot < 0) return;
    // Emptied rather than erased: erasing would shift the later entries, making their stored slots
    // wrong and causing a running pass to skip one.
    lists_[list].items[static_cast<std::size_t>(slot)] = nullptr;
    ++lists_[list].holes;
    b->phaseSlot_[list] = -1;
}

void Runtime::Compact(int list) {
    // Stable, so the call order stays the order of registration.
    PhaseList& pl = lists_[list];
    // Entries that move get their new slot written back: [A, null, C] becomes [A, C] and C's slot
    // goes from 2 to 1.
    base::CloseHoles(pl.items, [list](Behaviour& b, std::size_t slot) {
        b.phaseSlot_[list] = static_cast<std::int32_t>(slot);
    });
    pl.holes = 0;
}

// Walks one list in registration order. A count rather than a flag marks running passes, because a
// callback may start another pass over the same list, and closing holes then would move entries
// under the outer index. fn must not throw, or the count stays raised and the list is not
// compacted again; callers therefore wrap behaviour calls in Guard.
template <class F>
void Runtime::ForEach(int list, F&& fn) {
    PhaseList& pl = lists_[list];
    if (pl.holes != 0 && pl.iterating == 0) Compact(list);
    ++pl.iterating;
    // Behaviours registered during the pass wait for the next frame.
    const std::size_t n = pl.items.size();
    pl.passEnd = n;
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, since a registration during the pass may reallocate the vector.
        // Null marks a behaviour that has been unregistered, possibly earlier in this same pass.
        Behaviour* b = pl.items[i];
        if (b != nullptr) fn(b);
    }
    --pl.iterating;
}

void Runtime::AddUpdateStandIn(Behaviour* standIn) {
    standIn->started_ = true;
    Register(standIn, kUpdateList);
}

void Runtime::RemoveUpdateStandIn(Behaviour* standIn) { Unregister(standIn, kUpdateList); }

// Holes count as places, so a hole after b gives false. During a pass over 3 entries passEnd is 3:
// the entry in slot 2 is not last, because a newcomer would wait for the next frame, while one
// added in the pass at slot 3 is.
bool Runtime::IsLastForUpdate(const Behaviour* b) const {
    const PhaseList& pl = lists_[kUpdateList];
    const std::int32_t slot = b->phaseSlot_[kUpdateList];
    if (slot < 0 || static_cast<std::size_t>(slot) + 1 != pl.items.size()) return false;
    return pl.iterating == 0 || static_cast<std::size_t>(slot) >= pl.passEnd;
}

void Runtime::QueueStart(Behaviour* b) {
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Runtime::ForgetStart(Behaviour* b) {
    if (!b->startQueued_) return;
    // Replaced by null, not erased, because RunPendingStarts may be indexing the vector at this
    // moment.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
    b->startQueued_ = false;
}

void Runtime::RunPendingStarts() {
    // Starts queued by a Start run in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (b == nullptr) continue;
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;  // disabled meanwhile: Start waits for OnEnable
        // Set before the call, so a behaviour whose Start throws still counts as started and gets
        // its updates.
        b->started_ = true;
        Guard(b, [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

// ---- hooks and messages

Runtime::HookId Runtime::AddHook(Phase phase, std::function<void()> fn) {
    // Ids are unique across phases, which lets RemoveHook take an id alone and search all the
    // lists.
    const HookId id = nextHookId_++;
    hooks_[static_cast<int>(phase)].push_back(Hook{id, std::move(fn)});
    return id;
}

void Runtime::RemoveHook(HookId id) {
    for (auto& list : hooks_) {
        for (auto& h : list) {
            if (h.id == id) h.fn = nullptr;  // swept when no pass runs the list
        }
    }
}

void Runtime::RunHooks(Phase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    if (list.empty()) return;
    // Hooks added during the pass first run in the phase's next pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].fn) continue;
        // The copy also lets a hook remove itself: RemoveHook empties the stored function while
        // this one is still running.
        auto fn = list[i].fn;  // the list may grow during the call
        Guard(nullptr, fn);
    }
    std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

void Runtime::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Runtime::DeliverPosted() {
    {
        std::lock_guard lock(postMutex_);
        // The lock covers only the swap, so a posted function may call Post without deadlock; what
        // it posts waits for the next frame.
        delivering_.swap(posted_);
    }
    for (auto& fn : delivering_) Guard(nullptr, fn);
    delivering_.clear();
}

// ---- application events

void Runtime::BroadcastApplicationPause(bool paused) {
    ForEach(kLiveList, [paused](Behaviour* b) { Guard(b, [&] { b->OnApplicationPause(paused); }); });
}

void Runtime::BroadcastApplicationFocus(bool focused) {
    ForEach(kLiveList, [focused](Behaviour* b) { Guard(b, [&] { b->OnApplicationFocus(focused); }); });
}

void Runtime::BroadcastApplicationQuit() {
    ForEach(kLiveList, [](Behaviour* b) { Guard(b, [&] { b->OnApplicationQuit(); }); });
}

// ---- destruction

void Runtime::QueueDestroy(Object* obj, float delay) {
    auto weak = obj->weak_from_this();
    if (weak.expired()) {
        Debug::LogError("Destroy: the object is not managed by the engine", nullptr);
        return;
    }
    obj->MarkDestroyPending();
    // Due in game time, so a delay does not run down while the time scale is 0. With no delay the
    // object is due at the current time and goes in the next ProcessDestroys.
    destroyQueue_.push_back(PendingDestroy{std::move(weak), obj, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Runtime::KeepUntilEndOfFrame(std::shared_ptr<const Object> obj) { graveyard_.push_back(std::move(obj)); }

void Runtime::ProcessDestroys() {
    const double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    // OnDestroy may destroy further objects; those go in this same frame.
    while (true) {
        due.clear();
        // Entries not yet due stay in front in their old order, and the due ones follow in theirs.
        // The due ones leave the queue before any DestroyNow, since OnDestroy may add to it.
        auto split = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                           [&](const PendingDestroy& d) { return d.due > now; });
        if (split == destroyQueue_.end()) break;
        due.assign(std::make_move_iterator(split), std::make_move_iterator(destroyQueue_.end()));
        destroyQueue_.erase(split, destroyQueue_.end());
        for (auto& d : due) {
            auto strong = d.weak.lock();
            // Already freed, or destroyed by an earlier entry, as when one object is queued twice.
            if (!strong || d.obj->IsDestroyed()) continue;
            // Held before DestroyNow, so the object outlives that call even if it drops the last
            // other reference.
            graveyard_.push_back(strong);
            d.obj->DestroyNow();
        }
    }
}

void Runtime::ReleaseGraveyard() {
    // Releasing may run destructors that keep further objects; loop until quiet.
    while (!graveyard_.empty()) {
        // Swapped out first, so destructors add to an empty graveyard_ and not to the vector being
        // torn down.
        std::vector<std::shared_ptr<const Object>> release;
        release.swap(graveyard_);
    }
}

// ---- the frame

void Runtime::RunFixedSteps() {
    Time::State& ts = Time::state();
    const double step = ts.fixedDeltaTime;
    // The small allowance keeps a step whose sum falls just short through rounding. With time at
    // 0.05 and a step of 0.02, steps end at 0.02 and 0.04, and the remaining 0.01 waits for a
    // later frame.
    for (int n = 0; ts.fixedTime + step <= ts.time + 1e-6; ++n) {
        if (n == kMaxFixedStepsPerFrame) {
            // Behind by more than one frame may run: drop the backlog (keeping the fixed grid)
            // instead of spending the frame catching up.
            ts.fixedTime += step * std::floor((ts.time + 1e-6 - ts.fixedTime) / step);
            break;
        }
        ts.inFixedTimeStep = true;
        ts.fixedTime += step;
        if (ts.timeScale > 0.0f) ts.fixedUnscaledTime += step / ts.timeScale;
        RunHooks(Phase::FixedStep);
        ForEach(kFixedUpdateList, [](Behaviour* b) {
            if (b->started_) Guard(b, [b] { b->FixedUpdate(); });
        });
        RunHooks(Phase::AfterFixedUpdate);
        routines_->ProcessFixedStep();
        ts.inFixedTimeStep = false;
    }
}

void Runtime::Step(float dt) {
    if (inFrame_) {
        Debug::LogError("Runtime::Step called from inside a frame; ignored", nullptr);
        return;
    }
    inFrame_ = true;
    ++frame_;

    // 1. time, posted messages, frame-start hooks
    Time::State& ts = Time::state();
    // A negative dt becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison is false.
    const float unscaled = std::max(0.0f, dt);
    ts.unscaledDeltaTime = unscaled;
    ts.unscaledTime += unscaled;
    ts.deltaTime = std::min(unscaled * ts.timeScale, ts.maximumDeltaTime);
    ts.time += ts.deltaTime;
    // Moves a fifth of the way to the new delta: from 0.02 towards 0.07 gives 0.03. It must
    // precede the count below, since 0 marks the first frame.
    ts.smoothDeltaTime = ts.frameCount == 0 ? ts.deltaTime : ts.smoothDeltaTime + (ts.deltaTime - ts.smoothDeltaTime) * 0.2f;
    ++ts.frameCount;
    DeliverPosted();
    RunHooks(Phase::FrameStart);

    // 2. fixed steps; behaviours enabled since the last frame get Start before their first one
    RunPendingStarts();
    RunFixedSteps();

    // 3. Start, Update
    RunHooks(Phase::BeforeUpdate);
    // Catches Starts queued during the fixed steps and by BeforeUpdate hooks, so those behaviours
    // still get this frame's Update.
    RunPendingStarts();
    ForEach(kUpdateList, [](Behaviour* b) {
        if (b->started_) Guard(b, [b] { b->Update(); });
    });

    // 4. polled operations, routines, invokes
    RunHooks(Phase::AfterUpdate);
    routines_->ProcessFrame(frame_, ts.time, Time::realtimeSinceStartupAsDouble());

    // 5. LateUpdate
    ForEach(kLateUpdateList, [](Behaviour* b) {
        // A behaviour added during Update is already on this list but has not had Start, so it is
        // passed over until the next frame.
        if (b->started_) Guard(b, [b] { b->LateUpdate(); });
    });
    RunHooks(Phase::AfterLateUpdate);

    // 6. immediate-mode GUI
    RunHooks(Phase::BeforeGUI);
    GUI::BeginPass();
    ForEach(kGUIList, [](Behaviour* b) {
        if (!b->started_) return;
        GUI::SetCurrentOwner(b);
        Guard(b, [b] { b->OnGUI(); });
    });
    GUI::SetCurrentOwner(nullptr);
    GUI::EndPass();

    // 7. end of frame
    routines_->ProcessEndOfFrame();
    ProcessDestroys();
    RunHooks(Phase::EndOfFrame);
    // After the EndOfFrame hooks, so objects destroyed this frame still exist in memory for them.
    ReleaseGraveyard();
    inFrame_ = false;
}

void Runtime::RunFrames(int frames, float dt) {
    // Neither loop clears the stop request, so later runs return at once until ClearStop is
    // called.
    for (int i = 0; i < frames && !stopRequested_; ++i) Step(dt);
}

void Runtime::RunRealtime(double seconds, float fps) {
    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1.0f, fps));
    const auto start = clock::now();
    auto last = start;
    auto next = start;
    while (!stopRequested_) {
        const auto now = clock::now();
        if (seconds > 0 && std::chrono::duration<double>(now - start).count() >= seconds) break;
        Step(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        // Counted from the schedule and not from the wake-up time, so oversleeping does not add up
        // from frame to frame.
        next += std::chrono::duration_cast<clock::duration>(frameTime);
        const auto after = clock::now();
        if (next > after) {
            std::this_thread::sleep_until(next);
        } else {
            next = after;  // running late: do not try to catch up with a burst of frames
        }
    }
}

}  // namespace engine
