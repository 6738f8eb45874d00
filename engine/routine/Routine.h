#pragma once
/// A timed routine: a C++20 coroutine that the `RoutineScheduler` steps once per frame.
///
///     engine::Routine Pulse(Ref<Figure> figure, int times) {   // state by value
///         for (int i = 0; i < times; ++i) {
///             co_await engine::WaitSeconds(0.25F);
///             if (Figure* f = figure.Get()) {   // the target may be gone by now
///                 f->Jump();
///             }
///         }
///     }
///     RoutineHandle h = scheduler.Start(Pulse(self, 3), owner_key);
///
/// A routine body is a function returning `Routine` that uses `co_await` on one of the waits of
/// `RoutineWait.h` or on another routine:
/// - `co_await ChildRoutine(args)` starts the child at once (inline, before the parent's next
///   statement) and resumes the parent as soon as the child finishes; an exception that escapes
///   the child is rethrown from the `co_await` in the parent. A child that finishes without
///   suspending lets the parent go on in the same call. Awaiting an empty `Routine` does
///   nothing.
/// - Nothing else can be awaited (the promise rejects other awaitables at compile time), so the
///   scheduler always knows why a routine is suspended.
///
/// Rules for routine bodies:
/// - Take state as by-value parameters (copies live in the coroutine frame). Reference parameters
///   and lambdas with captures that return a `Routine` dangle: the referenced object or the
///   closure dies before the body runs again. Pass handles (`Ref<T>`) or pointers to objects that
///   outlive the routine. A member function that returns a `Routine` keeps `this`: start it
///   only with that object as (part of) the owner, so that it is stopped before the object dies.
/// - Locals are destroyed when the routine finishes or is stopped (RAII works), but code after a
///   `co_await` does not run after a stop.
///
/// Calling a routine function only creates its frame; nothing runs until the `Routine` is handed
/// to `RoutineScheduler::Start` or awaited by a running routine. A `Routine` that is dropped
/// unstarted frees its frame. Routines chain without growing the stack: a parent never runs its
/// child by a nested call or by symmetric transfer; the scheduler's resume loop runs the child
/// and then the parent, so chains of any depth are safe also in unoptimised builds.

#include <exception>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineWait.h"

namespace engine {

class Routine;
class RoutineScheduler;

namespace detail {

class RoutinePromise;
using RoutineFrame = coro::coroutine_handle<RoutinePromise>;

/// Waits for a timed request; the scheduler reads it from the promise once the routine suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(RoutineFrame self) const noexcept;
    void await_resume() const noexcept {}
};

/// Links a child routine to its parent; the scheduler's resume loop starts the child.
struct ChildAwaiter {
    RoutineFrame child;
    RoutineFrame parent;
    bool await_ready() const noexcept { return !child; }
    inline void await_suspend(RoutineFrame self) noexcept;
    /// Frees the finished child's frame and rethrows the exception that escaped it, if any.
    void await_resume();
};

/// The promise of `Routine`. Its state is read and written by `RoutineScheduler` only.
class RoutinePromise {
public:
    /// Why the routine last suspended.
    enum class Suspension : unsigned char { Wait, Child };

    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    // Stays suspended at the end so that whoever owns the frame collects the result first.
    coro::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    WaitAwaiter await_transform(RoutineWait wait) const noexcept { return {wait}; }
    inline ChildAwaiter await_transform(Routine&& child) const noexcept;
    /// Only `RoutineWait`s and routines (as rvalues: `co_await std::move(r)`) can be awaited.
    template <class T>
    void await_transform(T&&) const = delete;

private:
    friend struct WaitAwaiter;
    friend struct ChildAwaiter;
    friend class engine::RoutineScheduler;

    RoutineFrame parent_;
    RoutineFrame child_;
    std::exception_ptr error_;
    RoutineWait wait_;
    Suspension suspension_ = Suspension::Wait;
};

}  // namespace detail

/// The return type of a routine body. Move-only; owns its coroutine frame until it is handed to
/// `RoutineScheduler::Start` or awaited by another routine, and frees it if dropped unstarted.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    /// An empty routine (what a moved-from `Routine` reads as).
    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(other.frame_) { other.frame_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True while this object holds an unstarted frame.
    bool IsValid() const { return static_cast<bool>(frame_); }

private:
    friend class detail::RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
    /// Hands the frame over to the caller; this object becomes empty.
    detail::RoutineFrame Release() noexcept {
        detail::RoutineFrame frame = frame_;
        frame_ = nullptr;
        return frame;
    }

    detail::RoutineFrame frame_;
};

namespace detail {

inline void WaitAwaiter::await_suspend(RoutineFrame self) const noexcept {
    self.promise().wait_ = wait;
    self.promise().suspension_ = RoutinePromise::Suspension::Wait;
}

inline void ChildAwaiter::await_suspend(RoutineFrame self) noexcept {
    parent = self;
    child.promise().parent_ = self;
    self.promise().child_ = child;
    self.promise().suspension_ = RoutinePromise::Suspension::Child;
}

inline ChildAwaiter RoutinePromise::await_transform(Routine&& child) const noexcept {
    return {child.Release(), nullptr};
}

}  // namespace detail

}  // namespace engine
