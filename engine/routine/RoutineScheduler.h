#pragma once
/// Runs timed routines (`Routine.h`) and resumes them in two phases of the frame.
///
/// Each frame the main loop calls `ResumeDue()` once after the per-frame hooks (phase 4 of the
/// frame) and `ResumeEndOfFrame()` once near its end (phase 8), after `Clock::BeginFrame` has
/// started the frame. When a routine resumes:
/// - `NextFrame()`: in the due phase of the next frame (by `Clock::FrameCount()`), never in the
///   frame in which the wait started, even if that frame's due phase had not run yet.
/// - `WaitSeconds(s)`: in the first due phase of a later frame at which game time has reached the
///   start time plus `s`, with a tolerance of 1e-6 s plus the float rounding of `s`; so a wait of
///   a whole number of fixed steps lasts exactly that many frames (with a 0.02 s step,
///   `WaitSeconds(0.1F)` started in frame N resumes in frame N+5). `s` <= 0 (or NaN) resumes in
///   the next frame. With time scale 0 the wait does not end.
/// - `WaitRealSeconds(s)`: the same on real time (ignores the time scale).
/// - `EndOfFrame()`: in this frame's end-of-frame phase if it has not started yet this frame,
///   else in the next frame's.
/// - `co_await child`: at once when the child finishes, in the same call that finished it.
/// Within one phase routines resume in the order they were started. A routine started during a
/// phase (by another routine, say) runs at once up to its first suspension but is not resumed
/// again in that phase; one stopped during a phase before its turn is not resumed.
///
/// Starting: `Start` runs the routine at once up to its first suspension, like a function call,
/// then the scheduler owns it. A routine that finishes without suspending is simply done (its
/// handle reads as not running when `Start` returns). Inside a body, `CurrentRoutine()` names the
/// routine being run, so a routine can stop itself.
///
/// Stopping: `Stop`, `StopOwnedBy`, `StopAll` destroy the routine's coroutine frames, child
/// chain included, running the destructors of their locals (leaf first). A routine that is
/// running when it is stopped (it stops itself or its owner, a child stops its parent, a routine
/// stops the one that started it with `Start`) reads as stopped at once (`IsRunning` false, not
/// counted), goes on to its next suspension, and is destroyed there: a frame that runs is never
/// destroyed. An exception that escapes its top-level body before that still propagates.
///
/// Exceptions: one that escapes a child is rethrown in the awaiting parent. One that escapes a
/// top-level routine is rethrown out of the `Start`, `ResumeDue` or `ResumeEndOfFrame` call that
/// ran it, after the failed routine was removed; the routines the phase had not reached yet keep
/// their waits and resume in the next call.
///
/// Owners are opaque keys chosen by the caller (the scene passes its component id). Handles are
/// valid for the scheduler that issued them only. Main thread only. Resuming does not allocate;
/// starting allocates the coroutine frame and, rarely, grows the tables.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Clock;

class RoutineScheduler {
public:
    /// `clock` must outlive the scheduler.
    explicit RoutineScheduler(const Clock& clock);
    /// Destroys every remaining routine's frames (locals' destructors run). Must not be called
    /// from inside a routine.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` up to its first suspension and keeps it, owned by `owner`. Returns its
    /// handle (already not running if it finished). An empty `routine` is a programmer error
    /// (asserts; returns a default handle). Rethrows an exception that escapes the first part.
    /// May be called from inside a routine or a phase.
    RoutineHandle Start(Routine routine, std::uint64_t owner);
    /// Stops the routine (see the header comment). Does nothing for a finished or stopped one.
    void Stop(RoutineHandle handle);
    /// Stops every routine started with `owner`.
    void StopOwnedBy(std::uint64_t owner);
    /// Stops every routine.
    void StopAll();
    /// True from `Start` until the routine finishes or is stopped.
    bool IsRunning(RoutineHandle handle) const {
        return handle.index < slots_.size() && slots_[handle.index].generation == handle.generation;
    }
    /// The routine whose body is running now, or a default handle outside routine bodies.
    RoutineHandle CurrentRoutine() const { return current_; }

    /// Phase 4 of the frame: resumes the routines whose frame or time wait is due. Not from
    /// inside a routine.
    void ResumeDue();
    /// Phase 8 of the frame: resumes the routines waiting for the end of the frame. Not from
    /// inside a routine.
    void ResumeEndOfFrame();

    /// Number of running routines (child routines are part of their top-level routine).
    std::size_t Count() const { return slots_.size() - free_slots_.size(); }

private:
    enum class Wait : std::uint8_t { None, Frame, GameTime, RealTime, EndOfFrame };
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFU;

    /// One top-level routine, kept in start order.
    struct Entry {
        detail::RoutineFrame root;  ///< null once removed
        detail::RoutineFrame leaf;  ///< the frame that waits
        std::uint64_t owner = 0;
        double due = 0.0;        ///< time waits: clock value at which the wait is over
        std::int64_t frame = 0;  ///< frame the wait started in; for end of frame, the frame due
        std::uint32_t slot = kNoSlot;
        Wait wait = Wait::None;
        bool running = false;
        bool stop_requested = false;
    };
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t position = 0;  ///< index in `entries_`
    };

    void Drive(std::size_t position, detail::RoutineFrame next);
    void Park(Entry& entry, detail::RoutineFrame frame) const;
    void StopAt(std::size_t position);
    void Remove(std::size_t position);
    static void DestroyChain(detail::RoutineFrame root);
    std::uint32_t AcquireSlot();
    void ReleaseSlot(Entry& entry);
    void Compact();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    /// Live routines per owner, so that stopping an owner without routines costs a lookup.
    std::unordered_map<std::uint64_t, std::uint32_t> owner_counts_;
    std::size_t dead_entries_ = 0;
    /// Nonzero while a phase, a routine or a frame destruction runs: entries must not move.
    int busy_ = 0;
    std::int64_t end_of_frame_started_ = -1;
    RoutineHandle current_;
};

}  // namespace engine
