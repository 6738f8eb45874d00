#pragma once
// Stacks a group's members into a human pyramid in the group's local x-y plane: chooses each
// newcomer's floor and place, starts its jump, sets the ground floor running, re-poses the
// upper floors and answers the width of the base. Sits on the group's root scene object next to
// the group and its absorbing controller.

#include <array>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gameplay/Floor.h"

class CCheerleaderBase;

class CPraymidBuilder : public engine::Component {
    SCENE_COMPONENT(CPraymidBuilder)
public:
    /// The floors, ground floor first, addressed by position.
    std::vector<SFloor> Floors;
    /// The floor the next member normally joins; -1 before creation.
    int CurrentFloorIndex = -1;
    /// Distance between neighbours on a floor, metres (the main cheerleader's width).
    float HorizontalSpacingMeter = 0.55F;
    /// Distance between floors, metres (the main cheerleader's height).
    float VerticalSpacingMeter = 1.6F;
    /// Duration of the jump onto the pyramid, seconds.
    float Move2PyramidDurationSec = 0.61F;

    /// Places a newly absorbed member (called by absorbing).
    void AddNewCheerLeader(CCheerleaderBase& cheerleader);
    /// Removes a member the group lost, then re-poses.
    void LoseCheerleader(CCheerleaderBase& cheerleader);
    std::vector<SFloor>& GetFloors() { return Floors; }
    /// {local x of the base's centre, the base's width} in metres; {0, 1} for a base of fewer
    /// than two members.
    std::array<float, 2> GetColliderCenterAndSizeOfPyramidBasement() const;
    /// Moves on to the next floor, appending it when it does not exist yet.
    void OnAddNewFloor();
    /// Re-parents `cheerleader` to the group and starts its jump to its place on the current
    /// floor.
    void AdjustPosition(CCheerleaderBase& cheerleader);
    /// The newcomer's animation on joining.
    void SetAnimationAddedCheerLeader(CCheerleaderBase& cheerleader);
    /// Re-poses the floors above the ground by who stands above them.
    void CheckAnimationCheerleaders();
    /// Switches a ground member's run animation on after 0.6 s.
    engine::Routine CommandExectionRunAnimCr(engine::Ref<CCheerleaderBase> cheerleader);

protected:
    /// The ground floor with the main cheerleader, and the spacings.
    void OnCreated() override;
};
