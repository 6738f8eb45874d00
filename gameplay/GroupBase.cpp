#include "gameplay/GroupBase.h"

#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/PraymidBuilder.h"
#include "rivals/CheerleaderAINeutral.h"

void CGroupBase::OnCreated() {}

void CGroupBase::SetAgentAndAgentSettings() {}

void CGroupBase::OnChangeGroupCount() {}

int CGroupBase::GetGroupCount() const {
    return 1;
}

bool CGroupBase::IsGroupCountZero() const {
    return false;
}

bool CGroupBase::IsProperTargetForFever() const {
    return false;
}

void CGroupBase::SetAbsorbingZoneRadiusMeter(float /*val*/) {}

void CGroupBase::SetClosestNeutralAI(CCheerleaderAINeutral* closest_neutral_AI) {
    ClosestNeutralAI = closest_neutral_AI;
}

CCheerleaderAINeutral* CGroupBase::GetClosestNeutralAI() const {
    return ClosestNeutralAI.Get();
}

CAbsoringController* CGroupBase::GetAbsoringController() const {
    return AbsoringController.Get();
}

CPraymidBuilder* CGroupBase::GetPraymidBuilder() const {
    return PraymidBuilder.Get();
}

CCheerleaderBase* CGroupBase::GetMainCheerleader() const {
    return MainCheerleader.Get();
}

void CGroupBase::FindClosestEntities() {}

bool CGroupBase::IsClosestGroupPassBehaviourActivatedThreshHoldValue() const {
    return false;
}

bool CGroupBase::IsClosestGroupEnterSafeZoneForBehaviourDisable() const {
    return true;
}

bool CGroupBase::IsOffScreen() const {
    return false;
}
