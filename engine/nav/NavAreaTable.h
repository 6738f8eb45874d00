#pragma once
/// Names of navigation areas and their indices.
///
/// Detour filters polygons on flags, not on area ids, so every area index i is both the
/// polygon's area (Recast id i + 1) and its flag bit (1 << i). Index 0 is "Walkable" and index 1
/// "Roof" (building tops) from the start; other names get the next index when they are first
/// defined and keep it for the run, so indices looked up before a level's mesh is built stay
/// right. At most `kMaxAreas` areas (Detour's 16 flag bits).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NavAreaTable {
public:
    /// Limit of distinct areas.
    static constexpr int kMaxAreas = 16;
    static constexpr std::string_view kWalkable = "Walkable";
    static constexpr std::string_view kRoof = "Roof";

    NavAreaTable();

    /// Index of `name`, or -1 when it was never defined.
    int Find(std::string_view name) const;
    /// Index of `name`, defining it when new; -1 when the table is full.
    int Define(std::string_view name);
    /// Number of defined areas.
    int Count() const { return static_cast<int>(names_.size()); }
    /// Name of area `index` (0 <= index < Count()).
    const std::string& Name(int index) const { return names_[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::string> names_;
};

}  // namespace engine
