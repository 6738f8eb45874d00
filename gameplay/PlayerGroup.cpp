#include "gameplay/PlayerGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/Time.h"
#include "services/HapticTypes.h"
#include "services/VibrationManager.h"

namespace {

// The fever range is the absorbing-zone radius plus this, from the first size change on.
constexpr float kFeverRangeOverRadiusMeter = 6.0F;

}  // namespace

void CPlayerGroup::FindClosestFeverTargetGroup() {
    ClosestEntityCheckerTimerSec = CTime::GetInstance().GetTime();
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    const CGroupContainer* groups = level == nullptr ? nullptr : level->GetGroupContainer();
    ClosestFeverTargetGroup = groups == nullptr ? nullptr : groups->FindClosestGroupForFever(*this);
}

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
    FeverModeShootRangeMeter = CurrentAbsorbingZoneRadiusMeter + kFeverRangeOverRadiusMeter;
}

engine::Routine CPlayerGroup::CollectPomponCr(engine::Ref<CPompon> /*pompon*/) {
    // No pompon type exists yet, so no pompon is ever handed here.
    co_return;
}

void CPlayerGroup::OnCreated() {
    CGroupBase::OnCreated();
    // `FeverPompon` stays none: no fever pompon type exists yet.
}

void CPlayerGroup::OnFrame() {
    if (IsGameStarted && !IsGameEnded) {
        FindClosestFeverTargetGroup();
    }
}

void CPlayerGroup::OnTriggerContact(engine::Component& /*other*/) {
    // Only pompons are picked up, and no pompon type exists yet: every contact is ignored.
}
