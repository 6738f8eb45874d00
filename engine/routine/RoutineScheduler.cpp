#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/time/Clock.h"

namespace engine {

namespace {

// Absorbs the rounding of summed frame times so that whole fixed steps end a wait on time.
constexpr double kTimeTolerance = 1e-6;
// Relative rounding of a float wait length (half an ulp), so long waits keep the same rule.
constexpr double kFloatRounding = 1.0 / (1 << 24);

struct BusyScope {
    explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    int& busy_;
};

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    assert(busy_ == 0 && "a routine scheduler destroyed from inside a routine");
    // Destructors of routine locals may start or stop routines; go on until none is left.
    while (Count() > 0) {
        StopAll();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::uint64_t owner) {
    assert(routine.IsValid() && "Start needs a routine that has not been started");
    if (!routine.IsValid()) {
        return {};
    }
    if (busy_ == 0 && dead_entries_ > 0 && dead_entries_ * 2 >= entries_.size()) {
        Compact();
    }
    // Grow before taking anything over, so that a failed allocation leaves the routine with the
    // caller (its frame is freed by `routine`'s destructor).
    if (entries_.size() == entries_.capacity()) {
        entries_.reserve(std::max<std::size_t>(64, entries_.capacity() * 2));
    }
    const std::uint32_t slot = AcquireSlot();
    const std::size_t position = entries_.size();
    const detail::RoutineFrame frame = routine.Release();
    Entry entry;
    entry.root = frame;
    entry.leaf = frame;
    entry.owner = owner;
    entry.slot = slot;
    entries_.push_back(entry);
    ++owner_counts_[owner];
    slots_[slot].position = static_cast<std::uint32_t>(position);
    const RoutineHandle handle{slot, slots_[slot].generation};
    Drive(position, frame);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) {
        StopAt(slots_[handle.index].position);
    }
}

void RoutineScheduler::StopOwnedBy(std::uint64_t owner) {
    // The scene asks this for every component it disables or destroys: answer "none" cheaply.
    if (owner_counts_.find(owner) == owner_counts_.end()) {
        return;
    }
    // By index: destructors run by a stop may start routines and grow the list.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.slot != kNoSlot && entry.owner == owner) {
            StopAt(i);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].slot != kNoSlot) {
            StopAt(i);
        }
    }
}

void RoutineScheduler::ResumeDue() {
    assert(busy_ == 0 && "ResumeDue called from inside a routine");
    Compact();
    const BusyScope busy(busy_);
    const std::int64_t now = clock_.FrameCount();
    const double game_time = clock_.GameTime();
    const double real_time = clock_.RealTime();
    // Routines started during the phase land beyond `count` and wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.root || entry.running || now <= entry.frame) {
            continue;
        }
        bool due = false;
        switch (entry.wait) {
            case Wait::Frame:
                due = true;
                break;
            case Wait::GameTime:
                due = game_time >= entry.due;
                break;
            case Wait::RealTime:
                due = real_time >= entry.due;
                break;
            case Wait::None:
            case Wait::EndOfFrame:
                break;
        }
        if (due) {
            Drive(i, entry.leaf);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    assert(busy_ == 0 && "ResumeEndOfFrame called from inside a routine");
    Compact();
    const BusyScope busy(busy_);
    const std::int64_t now = clock_.FrameCount();
    end_of_frame_started_ = now;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.root && !entry.running && entry.wait == Wait::EndOfFrame && entry.frame <= now) {
            Drive(i, entry.leaf);
        }
    }
}

void RoutineScheduler::Drive(std::size_t position, detail::RoutineFrame next) {
    using Suspension = detail::RoutinePromise::Suspension;
    {
        Entry& entry = entries_[position];
        assert(!entry.running && "a routine resumed while it runs");
        entry.running = true;
        entry.wait = Wait::None;
    }
    assert(entries_[position].slot != kNoSlot && "a stopped routine resumed");
    const RoutineHandle outer = current_;
    current_ = {entries_[position].slot, slots_[entries_[position].slot].generation};
    ++busy_;
    // The trampoline: every frame of the chain is resumed from here, never from inside another
    // frame, so the stack stays flat for chains of any depth. `resume` does not throw: the
    // promise keeps what escapes the body.
    bool finished = false;
    for (;;) {
        // Not const: libc++ 13's coroutine handle has no const `resume`.
        detail::RoutineFrame frame = next;
        frame.resume();
        detail::RoutinePromise& promise = frame.promise();
        if (frame.done()) {
            if (!promise.parent_) {
                finished = true;
                break;
            }
            next = promise.parent_;
        } else if (promise.suspension_ == Suspension::Child) {
            next = promise.child_;
        } else {
            Park(entries_[position], frame);
            break;
        }
        if (entries_[position].stop_requested) {
            break;
        }
    }
    --busy_;
    current_ = outer;
    Entry& entry = entries_[position];
    entry.running = false;
    if (finished) {
        const std::exception_ptr error = entry.root.promise().error_;
        Remove(position);
        if (error) {
            std::rethrow_exception(error);
        }
    } else if (entry.stop_requested) {
        Remove(position);
    }
}

void RoutineScheduler::Park(Entry& entry, detail::RoutineFrame frame) const {
    entry.leaf = frame;
    const RoutineWait wait = frame.promise().wait_;
    const std::int64_t now = clock_.FrameCount();
    entry.frame = now;
    entry.wait = Wait::Frame;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            break;
        case RoutineWait::Kind::EndOfFrame:
            entry.wait = Wait::EndOfFrame;
            entry.frame = end_of_frame_started_ == now ? now + 1 : now;
            break;
        case RoutineWait::Kind::GameSeconds:
        case RoutineWait::Kind::RealSeconds: {
            // Written so that NaN falls through to the next-frame case too.
            if (!(wait.seconds > 0.0F)) {
                break;
            }
            const bool game = wait.kind == RoutineWait::Kind::GameSeconds;
            const double seconds = wait.seconds;
            const double start = game ? clock_.GameTime() : clock_.RealTime();
            entry.wait = game ? Wait::GameTime : Wait::RealTime;
            entry.due = start + seconds - (kTimeTolerance + seconds * kFloatRounding);
            break;
        }
    }
}

void RoutineScheduler::StopAt(std::size_t position) {
    Entry& entry = entries_[position];
    if (entry.running) {
        entry.stop_requested = true;
        ReleaseSlot(entry);
        return;
    }
    Remove(position);
}

void RoutineScheduler::Remove(std::size_t position) {
    Entry& entry = entries_[position];
    const detail::RoutineFrame root = entry.root;
    ReleaseSlot(entry);
    entry.root = nullptr;
    entry.leaf = nullptr;
    entry.wait = Wait::None;
    entry.stop_requested = false;
    ++dead_entries_;
    // `entry` may move from here on: destructors of locals can start routines.
    const BusyScope busy(busy_);
    DestroyChain(root);
}

void RoutineScheduler::DestroyChain(detail::RoutineFrame root) {
    // Leaf first and without recursion, however deep the chain: a parent's locals outlive its
    // child's, as on a normal return.
    detail::RoutineFrame frame = root;
    while (frame.promise().child_) {
        frame = frame.promise().child_;
    }
    while (frame) {
        const detail::RoutineFrame parent = frame.promise().parent_;
        frame.destroy();
        frame = parent;
    }
}

std::uint32_t RoutineScheduler::AcquireSlot() {
    if (!free_slots_.empty()) {
        const std::uint32_t slot = free_slots_.back();
        free_slots_.pop_back();
        return slot;
    }
    // Room for every slot in the free list, so that releasing one never allocates.
    if (free_slots_.capacity() <= slots_.size()) {
        free_slots_.reserve(std::max<std::size_t>(64, slots_.size() * 2));
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RoutineScheduler::ReleaseSlot(Entry& entry) {
    if (entry.slot == kNoSlot) {
        return;
    }
    std::uint32_t& generation = slots_[entry.slot].generation;
    ++generation;
    if (generation == 0) {
        // Default handles carry generation 0; never match them.
        generation = 1;
    }
    free_slots_.push_back(entry.slot);
    entry.slot = kNoSlot;
    auto it = owner_counts_.find(entry.owner);
    if (it != owner_counts_.end() && --it->second == 0) {
        owner_counts_.erase(it);
    }
}

void RoutineScheduler::Compact() {
    if (dead_entries_ == 0 || busy_ != 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].root) {
            continue;
        }
        if (kept != i) {
            entries_[kept] = entries_[i];
        }
        slots_[entries_[kept].slot].position = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    dead_entries_ = 0;
}

}  // namespace engine
