/*
 * Builds a pyramid floor around one heap-allocated member list, so a cheerleader added through one
 * copy of the record shows up in the others.
 */
#include "gameplay/Floor.h"

#include "gameplay/CheerleaderBase.h"

SFloor::SFloor(int floor_index, float floor_height_meter)
    : FloorIndex(floor_index),
      Cheerleaders(std::make_shared<std::vector<engine::Ref<CCheerleaderBase>>>()),
      FloorHeightMeter(floor_height_meter) {}

void SFloor::AddNewCheearleder2Floor(CCheerleaderBase& cheerleader) {
    // Duplicates are not filtered: adding a member twice raises the count by two.
    Cheerleaders->emplace_back(&cheerleader);
}

bool SFloor::IsCheerLeaderAtThisFloor(const CCheerleaderBase& cheerleader) const {
    // Members are matched by handle, without resolving the stored references.
    const engine::Handle wanted = cheerleader.GetHandle();
    for (const engine::Ref<CCheerleaderBase>& member : *Cheerleaders) {
        if (member.GetHandle() == wanted) {
            return true;
        }
    }
    return false;
}
