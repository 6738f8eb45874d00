#pragma once
// Tag names the level framework looks objects up by.

#include <string_view>

class CItemTags {
public:
    /// The tag of a level's camera rig.
    static constexpr std::string_view RigCamera = "RigCamera";
    /// The tag of coin pickups.
    static constexpr std::string_view Coin = "Coin";
};
