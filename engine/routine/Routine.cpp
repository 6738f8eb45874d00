/*
 * Handles ownership of coroutine frames: a routine destroys an unstarted frame, and an awaited
 * child's frame is freed when its parent resumes.
 */
#include "engine/routine/Routine.h"

#include <cassert>

namespace engine {

namespace detail {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineFrame::from_promise(*this));
}

void ChildAwaiter::await_resume() {
    // An empty routine was awaited: the parent never suspended, so `parent` is unset.
    if (!child) {
        return;
    }
    assert(child.done() && "a parent routine resumed before its child finished");
    // Unlinked so the parent keeps no handle to a freed frame. The error is copied first because
    // it lives in the child's promise, which `destroy` ends.
    parent.promise().child_ = nullptr;
    std::exception_ptr error = child.promise().error_;
    child.destroy();
    child = nullptr;
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) {
            frame_.destroy();
        }
        frame_ = other.frame_;
        other.frame_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // An unstarted frame has no children, so one destroy frees everything it holds.
    if (frame_) {
        frame_.destroy();
    }
}

}  // namespace engine
