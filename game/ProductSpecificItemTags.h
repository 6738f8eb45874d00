#pragma once
// The game's own tag names, beside the framework's.

#include <string_view>

#include "framework/ItemTags.h"

class CProductSpecificItemTags : public CItemTags {
public:
    /// The player's group.
    static constexpr std::string_view PlayerGroup = "PlayerGroup";
    /// The rival groups.
    static constexpr std::string_view AIGroup = "AIGroup";
    /// The neutral cheerleaders.
    static constexpr std::string_view AINeutral = "AINeutral";
    /// The waypoints neutrals walk between.
    static constexpr std::string_view WayPoint = "WayPoint";
    /// Pompon pickups.
    static constexpr std::string_view Pompon = "Pompon";
};
