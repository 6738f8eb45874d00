/*
 * Hands out and takes back the slots behind weak handles, with one table for objects and a
 * separate one for components.
 */
#include "engine/scene/Ref.h"

namespace engine::detail {

Handle HandleTable::Acquire(void* target) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    return Handle{index, slots_[index].generation};
}

void HandleTable::Release(Handle handle) {
    // A second release of the same handle fails this generation check, so an index cannot enter
    // `free_` twice.
    if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) {
        return;
    }
    Slot& slot = slots_[handle.index];
    slot.target = nullptr;
    ++slot.generation;
    // Past 0xFFFFFFFF the counter wraps to 0, the generation of a default `Handle`, so 0 is
    // skipped.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(handle.index);
}

HandleTable& ObjectHandles() {
    static HandleTable table;
    return table;
}

HandleTable& ComponentHandles() {
    static HandleTable table;
    return table;
}

}  // namespace engine::detail
