/*
 * Runs coroutines in step with the frame. An awaiter hands its task to one of the Wait functions,
 * which marks it Waiting and files an entry stamped with the task's generation and the frame
 * number; the Process functions later pick the entries that are ready and call Resume. Once the
 * coroutine gives control back, Resume kills it if a stop was requested, or finishes it if it
 * ended, which may resume the parent awaiting it. Entries of dead tasks are not searched for and
 * removed: they fail the generation check when their turn comes.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
RoutineScheduler& Scheduler() { return Runtime::Instance().routines(); }
std::uint64_t CurrentFrame() { return Runtime::Instance().frame(); }
}  // namespace

// ---- awaiters

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // The exchange empties the awaiter, so the scheduler alone owns the child's frame and destroys
    // it. A false result lets the parent carry on without suspending.
    return Scheduler().StartChild(parent.promise().task, std::exchange(child, {}));
}
void NextFrame::await_suspend(Routine::Handle h) const { Scheduler().WaitNextFrame(h.promise().task); }
void WaitForSeconds::await_suspend(Routine::Handle h) const { Scheduler().WaitScaled(h.promise().task, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scheduler().WaitRealtime(h.promise().task, seconds);
}
// The predicate is moved out, so the same WaitUntil object must not be awaited a second time.
void WaitUntil::await_suspend(Routine::Handle h) { Scheduler().WaitPredicate(h.promise().task, std::move(predicate)); }
void WaitWhile::await_suspend(Routine::Handle h) {
    Scheduler().WaitPredicate(h.promise().task, [p = std::move(predicate)] { return !p(); });
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Scheduler().WaitEndOfFrame(h.promise().task); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Scheduler().WaitFixed(h.promise().task); }
void AsyncOperation::Awaiter::await_suspend(Routine::Handle h) const {
    // The operation is polled from ProcessFrame, so the routine resumes on a later frame than the
    // one in which it began to wait.
    Scheduler().WaitPredicate(h.promise().task, [op = op] { return op->isDone(); });
}

bool Coroutine::running() const { return RoutineScheduler::IsRunning(task_, generation_); }

// ---- scheduler

RoutineScheduler::~RoutineScheduler() {
    // Frames of routines still alive at exit are released without resuming them.
    for (auto& t : pool_) {
        // Destroys frames directly instead of through Kill, so host lists and parent links are not
        // touched.
        if (t.state != RoutineTask::State::Free && t.handle) t.handle.destroy();
    }
}

RoutineTask* RoutineScheduler::Allocate() {
    RoutineTask* t = freeList_;
    if (t != nullptr) {
        freeList_ = t->nextFree;
    } else {
        // Tasks are linked by raw pointer, which works because emplace_back on a deque leaves
        // existing elements where they are; a vector would move them.
        t = &pool_.emplace_back();
    }
    t->nextFree = nullptr;
    t->state = RoutineTask::State::Running;
    ++live_;
    return t;
}

// Call UnlinkHost first: it needs host to find the list head, and host is cleared here.
void RoutineScheduler::Free(RoutineTask* t) {
    t->state = RoutineTask::State::Free;
    // Outdates every Coroutine handle and wait entry at once. A handle made at generation 3 no
    // longer matches at 4, even when the record is in use again.
    ++t->generation;
    t->handle = {};
    t->host = nullptr;
    t->parent = nullptr;
    t->child = nullptr;
    t->predicate = nullptr;
    t->running = false;
    t->stopRequested = false;
    t->nextFree = freeList_;
    freeList_ = t;
    --live_;
}

// Adds at the front. Children are linked to the same host as their parent, so StopAll finds them
// as well.
void RoutineScheduler::LinkHost(RoutineTask* t) {
    Behaviour* host = t->host;
    t->hostPrev = nullptr;
    t->hostNext = host->routines_;
    if (host->routines_ != nullptr) host->routines_->hostPrev = t;
    host->routines_ = t;
}

void RoutineScheduler::UnlinkHost(RoutineTask* t) {
    if (t->host == nullptr) return;
    if (t->hostPrev != nullptr) {
        t->hostPrev->hostNext = t->hostNext;
    } else {
        t->host->routines_ = t->hostNext;
    }
    if (t->hostNext != nullptr) t->hostNext->hostPrev = t->hostPrev;
    t->hostPrev = t->hostNext = nullptr;
}

Coroutine RoutineScheduler::Start(Behaviour* host, Routine::Handle handle) {
    RoutineTask* t = Allocate();
    t->handle = handle;
    t->host = host;
    handle.promise().task = t;
    LinkHost(t);
    // Made before the first step, since a routine that ends in it frees its record. At generation
    // 0 the handle keeps 0 while the record moves to 1; a handle made afterwards would hold 1 and
    // match the record's next user.
    const Coroutine c(t, t->generation);
    Resume(t);
    return c;
}

bool RoutineScheduler::StartChild(RoutineTask* parent, Routine::Handle child) {
    RoutineTask* t = Allocate();
    t->handle = child;
    t->host = parent->host;
    t->parent = parent;
    child.promise().task = t;
    LinkHost(t);
    parent->child = t;
    Resume(t);
    // The parent stays on the call stack during the child's first step, so a stop request made
    // meanwhile is honoured by suspending it; the resume loop then kills it.
    if (parent->stopRequested) return true;
    if (parent->child == nullptr) return false;  // the child already ended: go on at once
    // Set only after the child's first step. Until then the parent still counts as Running, which
    // keeps Finish and Kill from resuming or queueing it while it is on the call stack.
    parent->state = RoutineTask::State::WaitingChild;
    return true;
}

void RoutineScheduler::Resume(RoutineTask* t) {
    t->state = RoutineTask::State::Running;
    t->running = true;
    t->handle.resume();
    t->running = false;
    // The record is still valid here, because Kill only sets the flag while running is true.
    // Testing the stop first means a routine that was stopped and also threw is killed without its
    // exception being logged.
    if (t->stopRequested) {
        Kill(t);
    } else if (t->handle.done()) {
        Finish(t);
    }
}

void RoutineScheduler::Finish(RoutineTask* t) {
    // An exception ends here: it is logged against the host and not passed on, so an awaiting
    // parent continues as if the child had ended normally.
    if (auto error = t->handle.promise().error) {
        Debug::LogException(error, t->host);
    }
    RoutineTask* parent = t->parent;
    UnlinkHost(t);
    t->handle.destroy();
    Free(t);
    if (parent != nullptr) {
        parent->child = nullptr;
        // A parent still in its StartChild call is not WaitingChild and goes on by itself; one
        // that has suspended resumes now, in the same frame.
        if (parent->state == RoutineTask::State::WaitingChild && !parent->stopRequested) Resume(parent);
    }
}

void RoutineScheduler::Kill(RoutineTask* t) {
    if (t->state == RoutineTask::State::Free) return;
    // Both links are cut before the child is killed; otherwise the child's own Kill would queue
    // this routine for the next frame.
    if (RoutineTask* child = t->child) {
        t->child = nullptr;
        child->parent = nullptr;
        Kill(child);
    }
    if (t->running) {
        t->stopRequested = true;  // destroyed once its resume returns
        return;
    }
    if (RoutineTask* parent = t->parent) {
        // Stopped on its own: the awaiting routine goes on next frame rather than hanging.
        parent->child = nullptr;
        t->parent = nullptr;
        if (parent->state == RoutineTask::State::WaitingChild && !parent->stopRequested) WaitNextFrame(parent);
    }
    UnlinkHost(t);
    auto handle = t->handle;
    Free(t);
    handle.destroy();  // locals' destructors may call back into the scheduler; the record is free already
}

void RoutineScheduler::Stop(const Coroutine& c) {
    // A handle whose routine has ended fails the check, so stopping twice does nothing and cannot
    // hit a later user of the record.
    if (IsRunning(c.task_, c.generation_)) Kill(c.task_);
}

void RoutineScheduler::StopAll(Behaviour* host) {
    // Killing a routine kills its children too, which may sit further down the list, so start
    // over after each kill. Routines on the call stack only get a stop request; they leave the
    // list themselves once their resume returns.
    for (;;) {
        RoutineTask* victim = host->routines_;
        while (victim != nullptr && victim->stopRequested) victim = victim->hostNext;
        if (victim == nullptr) return;
        // The loop gets on because Kill either unlinks the victim or sets its stopRequested, and
        // in both cases the search passes it by next time.
        Kill(victim);
    }
}

void RoutineScheduler::WaitNextFrame(RoutineTask* t) {
    Suspend(t);
    nextFrame_.push_back(RefOf(t));
}

void RoutineScheduler::WaitScaled(RoutineTask* t, double seconds) {
    Suspend(t);
    // A negative wait counts as zero: due at once, yet held to a later frame by the frame stamp.
    // seq_ resumes timers with equal due times in the order they were set.
    scaled_.push_back(Timer{Time::timeAsDouble() + std::max(0.0, seconds), seq_++, CurrentFrame(), RefOf(t)});
    // Standard heaps keep the largest element in front; Later reverses the order, so the front is
    // the earliest due.
    std::push_heap(scaled_.begin(), scaled_.end(), Later<Timer>());
}

void RoutineScheduler::WaitRealtime(RoutineTask* t, double seconds) {
    Suspend(t);
    realtime_.push_back(
        Timer{Time::realtimeSinceStartupAsDouble() + std::max(0.0, seconds), seq_++, CurrentFrame(), RefOf(t)});
    std::push_heap(realtime_.begin(), realtime_.end(), Later<Timer>());
}

void RoutineScheduler::WaitPredicate(RoutineTask* t, std::function<bool()> resumeWhen) {
    Suspend(t);
    t->predicate = std::move(resumeWhen);
    predicates_.push_back(RefOf(t));
}

void RoutineScheduler::WaitEndOfFrame(RoutineTask* t) {
    Suspend(t);
    endOfFrame_.push_back(RefOf(t));
}

void RoutineScheduler::WaitFixed(RoutineTask* t) {
    Suspend(t);
    fixed_.push_back(RefOf(t));
}

// The due time is absolute, on the clock ProcessFrame receives as `time`. The host is held by weak
// reference, so its death cancels the invoke.
void RoutineScheduler::ScheduleInvoke(Behaviour* host, std::uint32_t id, double due) {
    invokes_.push_back(InvokeTimer{due, seq_++, CurrentFrame(), Ref<Behaviour>(host), id});
    std::push_heap(invokes_.begin(), invokes_.end(), Later<InvokeTimer>());
}

RoutineScheduler::TaskRef RoutineScheduler::RefOf(RoutineTask* t) const {
    return TaskRef{t, t->generation, CurrentFrame()};
}

void RoutineScheduler::ResumeList(std::vector<TaskRef>& waiting, std::vector<TaskRef>& run, bool laterFramesOnly) {
    // Routines that wait again while this list runs land in `waiting` for the next round.
    run.swap(waiting);
    const std::uint64_t frame = CurrentFrame();
    for (const TaskRef& r : run) {
        // Also skips a routine stopped by one that ran earlier in this same pass.
        if (!r.valid()) continue;
        // In frame 7, an entry stamped 6 resumes and one stamped 7 goes back for the next frame.
        if (laterFramesOnly && r.frame >= frame) {
            waiting.push_back(r);
        } else {
            Resume(r.task);
        }
    }
    run.clear();
}

void RoutineScheduler::ResumeDueTimers(std::vector<Timer>& heap, double now, std::uint64_t frame) {
    // Timers set during this frame wait for a later one; they sit in the heap with the others, so
    // the due ones of earlier frames are taken out first and resumed after.
    std::vector<Timer> deferred;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later<Timer>());
        Timer timer = heap.back();
        heap.pop_back();
        if (!timer.ref.valid()) continue;
        // A resumed routine may at once set a timer that is already due. Pushing it straight back
        // would let this loop pop it forever, so it is set aside until the loop is over.
        if (timer.frame >= frame) {
            deferred.push_back(timer);
            continue;
        }
        Resume(timer.ref.task);
    }
    for (const Timer& timer : deferred) {
        heap.push_back(timer);
        std::push_heap(heap.begin(), heap.end(), Later<Timer>());
    }
}

void RoutineScheduler::ProcessFrame(std::uint64_t frame, double time, double realtime) {
    ResumeList(nextFrame_, nextFrameRun_, true);
    ResumeDueTimers(scaled_, time, frame);
    ResumeDueTimers(realtime_, realtime, frame);

    predicatesRun_.swap(predicates_);
    for (const TaskRef& r : predicatesRun_) {
        if (!r.valid()) continue;
        if (r.frame >= frame) {  // tested when the wait began; next test is next frame
            predicates_.push_back(r);
            continue;
        }
        bool ready = false;
        try {
            ready = r.task->predicate();
        } catch (...) {
            // A throwing predicate ends its routine; a parent awaiting that routine continues on
            // the next frame.
            Debug::LogException(std::current_exception(), r.task->host);
            Kill(r.task);
            continue;
        }
        if (ready) {
            // Cleared before resuming, because the routine may install a new predicate or end and
            // free its record during Resume.
            r.task->predicate = nullptr;
            Resume(r.task);
        } else {
            // Keeps its old frame stamp, so it passes the check above and is tested again next
            // frame.
            predicates_.push_back(r);
        }
    }
    predicatesRun_.clear();

    std::vector<InvokeTimer> deferred;
    while (!invokes_.empty() && invokes_.front().due <= time) {
        std::pop_heap(invokes_.begin(), invokes_.end(), Later<InvokeTimer>());
        InvokeTimer timer = std::move(invokes_.back());
        invokes_.pop_back();
        Behaviour* host = timer.host.get();
        if (host == nullptr) continue;
        // An invoke scheduled during this frame, even from inside FireInvoke, waits for a later
        // one.
        if (timer.frame >= frame) {
            deferred.push_back(std::move(timer));
            continue;
        }
        host->FireInvoke(timer.id, timer.due);
    }
    for (auto& timer : deferred) {
        invokes_.push_back(std::move(timer));
        std::push_heap(invokes_.begin(), invokes_.end(), Later<InvokeTimer>());
    }
}

// No frame filter: a wait begun earlier in this frame resumes here, while a routine that waits
// again during the pass is left for the next call.
void RoutineScheduler::ProcessFixedStep() { ResumeList(fixed_, fixedRun_, false); }

// Likewise unfiltered, so a routine that starts waiting during Update resumes at the end of that
// same frame.
void RoutineScheduler::ProcessEndOfFrame() { ResumeList(endOfFrame_, endOfFrameRun_, false); }

}  // namespace engine
