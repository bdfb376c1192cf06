#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Scheduler-side record of one running routine. Records are pooled and reused; the generation
// tells a stale wait-list entry or Coroutine handle from the record's current use.
struct RoutineTask {
    enum class State : std::uint8_t { Free, Running, Waiting, WaitingChild };

    Routine::Handle handle;
    Behaviour* host = nullptr;
    RoutineTask* parent = nullptr;  // the routine awaiting this one
    RoutineTask* child = nullptr;   // the routine this one awaits
    RoutineTask* hostPrev = nullptr;
    RoutineTask* hostNext = nullptr;
    RoutineTask* nextFree = nullptr;
    std::function<bool()> predicate;  // true: resume
    std::uint32_t generation = 0;
    State state = State::Free;
    bool running = false;  // on the call stack right now
    bool stopRequested = false;
};

// Resumes routines at their points in the frame, and fires invokes. Owned by the Runtime.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* host, Routine::Handle handle);
    void Stop(const Coroutine& c);
    void StopAll(Behaviour* host);
    // Starts `child` for `parent` (its first step runs now); true when the parent must wait.
    bool StartChild(RoutineTask* parent, Routine::Handle child);

    void WaitNextFrame(RoutineTask* t);
    void WaitScaled(RoutineTask* t, double seconds);
    void WaitRealtime(RoutineTask* t, double seconds);
    void WaitPredicate(RoutineTask* t, std::function<bool()> resumeWhen);
    void WaitEndOfFrame(RoutineTask* t);
    void WaitFixed(RoutineTask* t);

    void ScheduleInvoke(Behaviour* host, std::uint32_t id, double due);

    // Step 4: next-frame, timed and predicate waits, then invokes.
    void ProcessFrame(std::uint64_t frame, double time, double realtime);
    void ProcessFixedStep();
    void ProcessEndOfFrame();

    std::size_t liveCount() const { return live_; }
    static bool IsRunning(const RoutineTask* t, std::uint32_t generation) {
        return t != nullptr && t->generation == generation && t->state != RoutineTask::State::Free;
    }

private:
    struct TaskRef {
        RoutineTask* task;
        std::uint32_t generation;
        std::uint64_t frame;  // when the wait began
        bool valid() const { return task->generation == generation && task->state == RoutineTask::State::Waiting; }
    };
    struct Timer {
        double due;
        std::uint64_t seq;
        std::uint64_t frame;  // registration frame: a timer never fires in the frame it was set
        TaskRef ref;
    };
    struct InvokeTimer {
        double due;
        std::uint64_t seq;
        std::uint64_t frame;
        Ref<Behaviour> host;
        std::uint32_t id;
    };
    template <class T>
    struct Later {
        bool operator()(const T& a, const T& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };

    RoutineTask* Allocate();
    void Free(RoutineTask* t);
    void Resume(RoutineTask* t);
    void Finish(RoutineTask* t);
    void Kill(RoutineTask* t);
    void LinkHost(RoutineTask* t);
    void UnlinkHost(RoutineTask* t);
    void Suspend(RoutineTask* t) { t->state = RoutineTask::State::Waiting; }
    TaskRef RefOf(RoutineTask* t) const;
    // Resumes the waiting entries; with `laterFramesOnly` those that began waiting this frame stay.
    void ResumeList(std::vector<TaskRef>& waiting, std::vector<TaskRef>& run, bool laterFramesOnly);
    void ResumeDueTimers(std::vector<Timer>& heap, double now, std::uint64_t frame);

    std::deque<RoutineTask> pool_;
    RoutineTask* freeList_ = nullptr;
    std::size_t live_ = 0;
    std::uint64_t seq_ = 0;

    std::vector<TaskRef> nextFrame_, nextFrameRun_;
    std::vector<TaskRef> endOfFrame_, endOfFrameRun_;
    std::vector<TaskRef> fixed_, fixedRun_;
    std::vector<TaskRef> predicates_, predicatesRun_;
    std::vector<Timer> scaled_, realtime_;
    std::vector<InvokeTimer> invokes_;
};

}  // namespace engine
