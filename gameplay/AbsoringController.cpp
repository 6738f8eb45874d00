#include "gameplay/AbsoringController.h"

#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PraymidBuilder.h"
#include "rivals/NeutralAIContainer.h"

CCheerleaderBase* CAbsoringController::GetNextAbsorableCheerleader() const {
    return nullptr;
}

void CAbsoringController::OnLostCheerleaderByOtherGroup() {}

void CAbsoringController::OnAbsorbCheerLeader(CCheerleaderBase& /*cheerleader*/,
                                              bool /*is_absorbed_from_other_group*/) {}

void CAbsoringController::AbsorbCheerLeader(CCheerleaderBase& /*cheerleader*/) {}

bool CAbsoringController::IsCheerLeaderAlreadyAbsorbed(
    const CCheerleaderBase& /*cheerleader*/) const {
    return false;
}

bool CAbsoringController::IsPointInsideCircle(const engine::Vec3& /*point*/,
                                              float /*radius*/) const {
    return false;
}

void CAbsoringController::CheckAbsorbAnyNeutralAI() {}

void CAbsoringController::CheckAbsorbAnyGroupsCheerLeader() {}

void CAbsoringController::SpawnPompon(const engine::Vec3& /*spawn_pos*/) {}

void CAbsoringController::CloneAbsorbEffect(CCheerleaderBase& /*cheerleader*/) {}

void CAbsoringController::OnGameStart() {
    IsGameStarted = true;
}

void CAbsoringController::OnCreated() {}

void CAbsoringController::OnFrame() {}
