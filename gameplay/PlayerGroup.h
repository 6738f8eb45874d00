#pragma once
// The player's group: tells the game manager its size (camera zoom), fits its box collider to
// the pyramid's base, picks up pompons it runs over and chooses the fever target.

#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/GroupBase.h"

class CFeverPompon;
class CPompon;

class CPlayerGroup : public CGroupBase {
    SCENE_COMPONENT(CPlayerGroup)
public:
    /// Per-scene setting: the box collider through which the group touches pompons; its width
    /// follows the pyramid's base.
    engine::Ref<engine::BoxCollider> Collider;
    /// Per-scene setting until the first size change (then radius + 6): fever range, metres.
    float FeverModeShootRangeMeter = 10.0F;
    /// The fever pompon among the group's descendants (found on creation).
    engine::Ref<CFeverPompon> FeverPompon;
    /// The group fever mode shoots at; none when there is none.
    engine::Ref<CGroupBase> ClosestFeverTargetGroup;

    static void Bind(auto& b) {
        CGroupBase::Bind(b);
        b.Field("Collider", &CPlayerGroup::Collider)
            .Field("FeverModeShootRangeMeter", &CPlayerGroup::FeverModeShootRangeMeter);
    }

    /// Refreshes `ClosestFeverTargetGroup` (every frame while playing).
    void FindClosestFeverTargetGroup();
    /// The fever target, valid for the current frame (nullptr = none).
    CGroupBase* GetClosestFeverTargetGroup() const { return ClosestFeverTargetGroup.Get(); }
    /// A fever target exists and is closer than `FeverModeShootRangeMeter`.
    bool IsClosestGroupInFeverModeShootRange() const;
    /// Fits the collider's centre x and width to the pyramid's base.
    void AdjustColliderSize();
    /// The base's step, then the camera zoom, the empty-group haptic, the collider and the
    /// fever range.
    void OnChangeGroupCount() override;
    /// Flies `pompon` in a straight line to where the fever pompon is now in 0.25 s, then
    /// counts it (`IncreaseCollectedPomponCount`) and disposes of it through the object pool.
    /// A pompon that is gone or deactivated before it arrives is not counted.
    engine::Routine CollectPomponCr(engine::Ref<CPompon> pompon);

protected:
    /// The base's set-up, then the fever pompon (first among the descendants) and its mesh's
    /// material (`GroupMaterial`).
    void OnCreated() override;
    /// The fever-target search, every frame between the start and the end of play.
    void OnFrame() override;
    /// Picks up a pompon the group runs over unless the fever pompon is full (or missing) or
    /// play has ended:
    /// switches the pompon's collider off, plays the soft haptic and starts `CollectPomponCr`.
    /// Every other collider is ignored, and so is a pompon whose collider is off already.
    void OnTriggerContact(engine::Component& other) override;
};
