/*
 * Hands out area indices as positions in a list that only grows, so an index stays right once
 * given.
 */
#include "engine/nav/NavAreaTable.h"

namespace engine {

NavAreaTable::NavAreaTable() : names_{std::string(kWalkable), std::string(kRoof)} {}

int NavAreaTable::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int NavAreaTable::Define(std::string_view name) {
    const int found = Find(name);
    if (found >= 0) {
        return found;
    }
    // Tested after the lookup, so known names still resolve in a full table.
    if (Count() >= kMaxAreas) {
        return -1;
    }
    names_.emplace_back(name);
    return Count() - 1;
}

}  // namespace engine
