#pragma once
// One floor of a group's pyramid. A value record: copies share the member list.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

class CCheerleaderBase;

struct SFloor {
    /// A floor with no members.
    SFloor(int floor_index, float floor_height_meter);

    /// 0 for the ground floor, counting up.
    int FloorIndex = 0;
    /// The members in the order they joined (shared by copies).
    std::shared_ptr<std::vector<engine::Ref<CCheerleaderBase>>> Cheerleaders;
    /// Height above the group's origin, metres.
    float FloorHeightMeter = 0.0F;

    int GetFloorIndex() const { return FloorIndex; }
    int GetCheerLeaderCountOnFloor() const { return static_cast<int>(Cheerleaders->size()); }
    /// Appends `cheerleader`.
    void AddNewCheearleder2Floor(CCheerleaderBase& cheerleader);
    std::vector<engine::Ref<CCheerleaderBase>>& GetCheerleadersOnFloor() const {
        return *Cheerleaders;
    }
    float GetFloorHeightMeter() const { return FloorHeightMeter; }
    /// Whether the floor holds `cheerleader`.
    bool IsCheerLeaderAtThisFloor(const CCheerleaderBase& cheerleader) const;
};
