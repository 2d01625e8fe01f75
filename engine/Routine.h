#pragma once
// Timed sequences: C++20 coroutines started by a component and owned by the engine's scheduler
// on its behalf (Scheduler.h).
//
//   Routine Panel::RutinaCerrarPanel() {
//       animator->SetTrigger("isClose");
//       co_await Wait(0.5);
//       object().SetActive(false);
//   }
//   ...
//   StartRoutine(RutinaCerrarPanel());
//
// A sequence runs at once up to its first co_await. It resumes after all Update calls of the
// frame in which its wait is over (Wait, NextFrame, WaitUntil) or after the frame was drawn
// (EndOfFrame). `co_await OtherRoutine()` runs a nested sequence to its end first. A sequence
// stops when its component or object is destroyed, when its object is deactivated, or through
// StopRoutine/StopAllRoutines. An exception ends the sequence and is logged with its owner.

#include <exception>
#include <functional>
#include <utility>

#include "engine/Portability.h"

namespace qm {

class Routine;
class Scheduler;

namespace detail {

// What a suspended sequence waits for; the scheduler reads it to decide when to resume.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Nested };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
};

// The promise of a Routine coroutine: its current wait, the nested sequence it awaits and the
// exception that ended it.
struct RoutinePromise {
    WaitRequest wait;
    std::coroutine_handle<RoutinePromise> nested;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

using RoutineHandle = std::coroutine_handle<RoutinePromise>;

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as a nested sequence; its exception reaches the awaiter.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(detail::RoutineHandle parent) noexcept {
        parent.promise().wait = {detail::WaitKind::Nested, 0.0, {}};
        parent.promise().nested = handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    friend struct detail::RoutinePromise;  // makes the Routine of a new coroutine
    friend class Scheduler;                // resumes the coroutine and reads its promise
    explicit Routine(detail::RoutineHandle h) : handle_(h) {}
    detail::RoutineHandle handle() const { return handle_; }

    detail::RoutineHandle handle_;
};

namespace detail {
inline Routine RoutinePromise::get_return_object() {
    return Routine(RoutineHandle::from_promise(*this));
}

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time.
inline detail::WaitAwaiter Wait(double seconds) {
    return {{detail::WaitKind::Seconds, seconds, {}}};
}
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{detail::WaitKind::NextFrame, 0.0, {}}};
}
// Resumes after the current frame has been drawn (screen capture needs this).
inline detail::WaitAwaiter EndOfFrame() {
    return {{detail::WaitKind::EndOfFrame, 0.0, {}}};
}
// Resumes in the first frame in which the condition holds (checked once a frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{detail::WaitKind::Until, 0.0, std::move(condition)}};
}

}  // namespace qm
