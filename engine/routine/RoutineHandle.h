#pragma once
/// A weak handle to a routine started on a `RoutineScheduler`.

#include <cstdint>

namespace engine {

/// Slot index plus generation. Copying is free; it stays safe to use after its routine finished
/// or was stopped (it then reads as not running), and never reaches a later routine that reuses
/// the slot. A default handle names no routine.
struct RoutineHandle {
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFU;
    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
