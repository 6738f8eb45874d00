/*
 * Ties the player's group to the camera, the pompons and fever mode. While play runs, each frame
 * looks up the fever target again. A size change passes through the base's step and then on to the
 * camera, the collider and the fever range. A contact with a pompon switches that pompon's
 * collider off and starts a routine that flies it to `FeverPompon`, where it is counted.
 * `OnCreated` finds `FeverPompon`, and without it no pompon is picked up.
 */
#include "gameplay/PlayerGroup.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "rivals/FeverPompon.h"
#include "rivals/Pompon.h"
#include "services/HapticTypes.h"
#include "services/VibrationManager.h"

namespace {

// The fever range is the absorbing-zone radius plus this, from the first size change on.
constexpr float kFeverRangeOverRadiusMeter = 6.0F;
// Flight time of a collected pompon to the fever pompon, game seconds.
constexpr float kCollectFlightSec = 0.25F;

}  // namespace

void CPlayerGroup::FindClosestFeverTargetGroup() {
    ClosestEntityCheckerTimerSec = CTime::GetInstance().GetTime();
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    const CGroupContainer* groups = level == nullptr ? nullptr : level->GetGroupContainer();
    // Assigned even when the search finds nothing, so a target that stops qualifying is dropped at
    // the next search and not kept from an earlier frame.
    ClosestFeverTargetGroup = groups == nullptr ? nullptr : groups->FindClosestGroupForFever(*this);
}

// Measures the true distance, not the squared one the container's searches compare, because the
// range is in metres. The test is strict: with a range of 10, a target exactly 10 m away is out of
// range.
bool CPlayerGroup::IsClosestGroupInFeverModeShootRange() const {
    const CGroupBase* target = ClosestFeverTargetGroup.Get();
    return target != nullptr &&
           glm::distance(GetTransform().Position(), target->GetTransform().Position()) <
               FeverModeShootRangeMeter;
}

void CPlayerGroup::AdjustColliderSize() {
    engine::BoxCollider* collider = Collider.Get();
    const CPraymidBuilder* builder = GetPraymidBuilder();
    if (collider == nullptr || builder == nullptr) {
        return;
    }
    const auto [center_x, width] = builder->GetColliderCenterAndSizeOfPyramidBasement();
    // Only the x parts change; the collider's height and depth stay as they were set. For a base
    // of one member the builder answers {0, 1}, a collider 1 m wide around the group's centre.
    collider->Center.x = center_x;
    collider->Size.x = width;
}

void CPlayerGroup::OnChangeGroupCount() {
    CGroupBase::OnChangeGroupCount();
    if (CProductSpecificGameManager* manager =
            CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get()) {
        manager->SetCameraOffset(GetGroupCount());
    }
    if (IsGroupCountZero()) {
        if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
            vibration->Haptic(EHapticTypes::Failure);
        }
    }
    AdjustColliderSize();
    // Read after the base's step, so a radius changed there already counts. A radius of 3 m gives
    // a range of 9 m.
    FeverModeShootRangeMeter = CurrentAbsorbingZoneRadiusMeter + kFeverRangeOverRadiusMeter;
}

engine::Routine CPlayerGroup::CollectPomponCr(engine::Ref<CPompon> pompon) {
    CPompon* collected = pompon.Get();
    const CFeverPompon* fever = FeverPompon.Get();
    if (collected == nullptr || fever == nullptr) {
        co_return;
    }
    if (engine::RigidBody* rigid = collected->GetRigid()) {
        // A kinematic body is not moved by gravity or impacts, which would otherwise pull the
        // pompon off the line written below.
        rigid->IsKinematic = true;
    }
    const engine::Vec3 start = collected->GetTransform().Position();
    const engine::Vec3 end = fever->GetTransform().Position();
    float elapsed = 0.0F;
    while (elapsed < kCollectFlightSec) {
        CPompon* flying = pompon.Get();
        // Gone with its object (a scene change, a disposal by someone else): nothing to count.
        if (flying == nullptr || !flying->Object().ActiveInHierarchy()) {
            co_return;
        }
        // Placed by the time before this frame's delta is added, so the first step leaves the
        // pompon at its start. With frames of 0.1 s it stands at 0, 0.4 and 0.8 of the way, and
        // the loop then ends at 0.3 s.
        flying->GetTransform().SetPosition(
            start + (end - start) * std::clamp(elapsed / kCollectFlightSec, 0.0F, 1.0F));
        elapsed += CTime::GetInstance().GetDeltaTime();
        co_await engine::NextFrame();
    }
    // The loop's last act is a wait, during which the pompon may have gone, so the reference is
    // resolved and checked once more before counting.
    CPompon* arrived = pompon.Get();
    if (arrived == nullptr || !arrived->Object().ActiveInHierarchy()) {
        co_return;
    }
    // The fever pompon can disappear during the flight too; the pompon is then disposed of without
    // being counted.
    if (CFeverPompon* target = FeverPompon.Get()) {
        target->IncreaseCollectedPomponCount();
    }
    CGameUtil::Destroy(&arrived->Object(), CObjectPoolingSystem::Instance.Get());
}

void CPlayerGroup::OnCreated() {
    CGroupBase::OnCreated();
    FeverPompon = Object().GetComponentInChildren<CFeverPompon>(true);
    const CFeverPompon* fever = FeverPompon.Get();
    engine::MeshRenderer* mesh =
        fever == nullptr ? nullptr
                         : fever->Object().GetComponentInChildren<engine::MeshRenderer>(true);
    if (mesh != nullptr && GroupMaterial != nullptr) {
        mesh->SetMaterial(0, GroupMaterial);
    }
}

void CPlayerGroup::OnFrame() {
    if (IsGameStarted && !IsGameEnded) {
        FindClosestFeverTargetGroup();
    }
}

void CPlayerGroup::OnTriggerContact(engine::Component& other) {
    const CFeverPompon* fever = FeverPompon.Get();
    // After the end of play nothing more is picked up; a pompon already on its way still
    // arrives and counts.
    if (fever == nullptr || fever->IsFeverPomponFilled() || IsGameEnded) {
        return;
    }
    CPompon* pompon = other.Object().GetComponent<CPompon>();
    if (pompon == nullptr) {
        return;
    }
    engine::BoxCollider* collider = pompon->GetCollider();
    // A collider already off is a pompon on its way already (a second contact in the same
    // step, from another of the group's colliders): it is counted once.
    if (collider == nullptr || !collider->IsEnabled()) {
        return;
    }
    // Has to come before the routine starts: the disabled collider is the mark by which the test
    // above recognises a pompon already collected. Left on, a further contact would start a second
    // flight and a second count.
    collider->SetEnabled(false);
    if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
        vibration->Haptic(EHapticTypes::SoftImpact);
    }
    StartRoutine(CollectPomponCr(engine::Ref<CPompon>(pompon)));
}
