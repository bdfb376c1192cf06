#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class RoutineScheduler;
class Object;

// Points of the frame where engine folders hang their work, so new folders never edit the core.
enum class Phase {
    FrameStart,        // step 1, after time update and posted messages (input)
    FixedStep,         // step 2, each fixed step before FixedUpdate (physics)
    AfterFixedUpdate,  // step 2, each fixed step after FixedUpdate (triggers, fixed routines follow)
    BeforeUpdate,      // step 3, before pending Starts
    AfterUpdate,       // step 4, before routines resume (async operations, web requests)
    AfterLateUpdate,   // step 5, after LateUpdate (animation, cameras)
    BeforeGUI,         // step 6, before OnGUI (event system)
    EndOfFrame,        // step 7, after end-of-frame routines and deferred destroys
};
inline constexpr int kHookPhaseCount = 8;

// The frame loop. One per process; tests drive it with Step(dt), the runner paces it in real time.
// Phases of a frame:
//   1. time update, messages posted from other threads, FrameStart hooks;
//   2. fixed steps (FixedStep hooks, FixedUpdate, AfterFixedUpdate hooks, fixed-step routines);
//   3. BeforeUpdate hooks, pending Starts, Update;
//   4. AfterUpdate hooks, routines (next frame, seconds, real seconds, predicates, async
//      operations), invokes;
//   5. LateUpdate, AfterLateUpdate hooks;
//   6. BeforeGUI hooks, OnGUI;
//   7. end-of-frame routines, deferred destroys, EndOfFrame hooks.
class Runtime {
public:
    using HookId = std::uint64_t;

    static Runtime& Instance();

    void Step(float dt);
    // Virtual time: `frames` steps of `dt`, no sleeping. Stops early on RequestStop.
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    // Real time: steps paced at `fps` with the measured frame time, for `seconds` (≤ 0: until
    // RequestStop).
    void RunRealtime(double seconds, float fps = 60.0f);
    void RequestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }
    void ClearStop() { stopRequested_ = false; }

    // Thread-safe; delivered at step 1 of the next frame, in posting order.
    void Post(std::function<void()> fn);

    HookId AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(HookId id);

    // Calls the method on every live behaviour, in registration order.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    bool inFrame() const { return inFrame_; }
    std::uint64_t frame() const { return frame_; }
    RoutineScheduler& routines() { return *routines_; }

    // Deferred destruction (Object::Destroy) and the keep-alive list of objects destroyed during
    // this frame, released at its end.
    void QueueDestroy(Object* obj, float delay);
    void KeepUntilEndOfFrame(std::shared_ptr<const Object> obj);
    void ProcessDestroys();

    // Behaviour bookkeeping (Behaviour.cpp).
    void Register(Behaviour* b, int list);
    void Unregister(Behaviour* b, int list);
    void QueueStart(Behaviour* b);
    void ForgetStart(Behaviour* b);
    void RunPendingStarts();

    // A stand-in holds, on the Update list, the place of a run of behaviours whose folder keeps
    // their frame state in its own storage and calls them itself (they stay off the list). It has
    // no object; added started, at the end of the list.
    void AddUpdateStandIn(Behaviour* standIn);
    void RemoveUpdateStandIn(Behaviour* standIn);
    // Whether a behaviour registered for Update now would be called right after `b`, in the same
    // pass: b holds the list's last place, and it is either in no running pass or, like anything
    // registered now, after the running pass's end.
    bool IsLastForUpdate(const Behaviour* b) const;

    // Calls fn, logging an escaping exception against `context` instead of unwinding the frame.
    template <class F>
    static void Guard(const Object* context, F&& fn);
    static void LogCurrentException(const Object* context);

private:
    Runtime();
    ~Runtime();

    struct PhaseList {
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
        int iterating = 0;
        std::size_t passEnd = 0;  // the running pass stops before this place
    };
    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    struct PendingDestroy {
        std::weak_ptr<const Object> weak;
        Object* obj;
        double due;
    };

    template <class F>
    void ForEach(int list, F&& fn);
    void Compact(int list);
    void RunHooks(Phase phase);
    void RunFixedSteps();
    void DeliverPosted();
    void ReleaseGraveyard();

    PhaseList lists_[kPhaseListCount];
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Hook> hooks_[kHookPhaseCount];
    HookId nextHookId_ = 1;
    std::unique_ptr<RoutineScheduler> routines_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> delivering_;

    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::shared_ptr<const Object>> graveyard_;

    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    std::atomic<bool> stopRequested_{false};
};

template <class F>
void Runtime::Guard(const Object* context, F&& fn) {
    try {
        fn();
    } catch (...) {
        LogCurrentException(context);
    }
}

}  // namespace engine
