#include "gameplay/ProductSpecificLevelProcessor.h"

#include <utility>

#include "gameplay/AgentMovementController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/WayPoint.h"
#include "rivals/AIGroup.h"

void CProductSpecificLevelProcessor::OnCreated() {
    CLevelProcessorBase::OnCreated();
    ProductSpecificLevelProcessorInstance = this;
}

void CProductSpecificLevelProcessor::OnBeforeFirstFrame() {}

void CProductSpecificLevelProcessor::RunLevel() {
    CLevelProcessorBase::RunLevel();
}

void CProductSpecificLevelProcessor::PrerunOnce() {
    CLevelProcessorBase::PrerunOnce();
}

void CProductSpecificLevelProcessor::ReturnedToMainMenu() {
    CLevelProcessorBase::ReturnedToMainMenu();
}

void CProductSpecificLevelProcessor::OnRestartEntered() {
    CLevelProcessorBase::OnRestartEntered();
}

void CProductSpecificLevelProcessor::AddListenerOnGameStartEvent(engine::Component& owner,
                                                                 std::function<void()> listener) {
    OnGameStarted.Connect(owner, std::move(listener));
}

void CProductSpecificLevelProcessor::AddListenerOnGameEndedEvent(engine::Component& owner,
                                                                 std::function<void()> listener) {
    OnGameGameEnded.Connect(owner, std::move(listener));
}

void CProductSpecificLevelProcessor::OnAnyGroupDeathTriggered(CGroupBase& group) {
    OnGroupDeath.Emit(group);
}

void CProductSpecificLevelProcessor::SetLevelItemTypeKeyIndex() {}

void CProductSpecificLevelProcessor::StateMachine() {}

void CProductSpecificLevelProcessor::CountTimer() {}

void CProductSpecificLevelProcessor::GiveMovementCommand2Player() {}

void CProductSpecificLevelProcessor::SpawnNeutralCheerleader() {}

std::vector<engine::Ref<CGroupBase>> CProductSpecificLevelProcessor::CollectAllGroupInOneList()
    const {
    return {};
}

void CProductSpecificLevelProcessor::AdjustInitializonSettings() {}

engine::Routine CProductSpecificLevelProcessor::EndGameCollectRewardCr() {
    co_return;
}
