#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class AsyncOperation;
struct RoutineTask;

// A resumable routine: a C++20 coroutine returning Routine, started on a behaviour with
// StartCoroutine (first step inside that call) or awaited by another routine (started at once; the
// awaiting one resumes when it ends, in the same frame).
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A routine made but not started, for code that hands it on to be started elsewhere (a script
// passes it to a behaviour's StartCoroutine). Starting takes the routine; a second start finds none.
class PendingRoutine {
public:
    explicit PendingRoutine(Routine routine) : routine_(std::move(routine)) {}
    bool valid() const { return routine_.valid(); }
    Routine Take() { return std::move(routine_); }

private:
    Routine routine_;
};

// Handle of a running routine, for StopCoroutine. Reads as not running once the routine ended,
// was stopped, or its host is gone.
class Coroutine {
public:
    Coroutine() = default;
    bool running() const;
    explicit operator bool() const { return running(); }
    bool operator==(const Coroutine& o) const { return task_ == o.task_ && generation_ == o.generation_; }

private:
    friend class RoutineScheduler;
    Coroutine(RoutineTask* task, std::uint32_t generation) : task_(task), generation_(generation) {}
    RoutineTask* task_ = nullptr;
    std::uint32_t generation_ = 0;
};

// Resumes at step 4 of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first step 4 (of a later frame) at which scaled time has moved `seconds` on.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on realtimeSinceStartup, so time scale does not affect it.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Continues at once when the predicate already holds; otherwise tests it at step 4 of each
// following frame.
// A predicate that owns what it captures (a shared_ptr, a string) goes into a named WaitUntil that
// is then awaited: GCC 12 destroys the temporaries of a co_await operand twice, which for owning
// captures releases them twice.
//     engine::WaitUntil ready([state] { return state->done; });
//     co_await ready;
// Captures by reference or of `this` are safe as temporaries. Likewise keep owning locals that
// live across a suspension at function scope, not inside a loop body.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at step 7 of this frame (of the next frame when awaited during step 7).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step's FixedUpdate calls.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
