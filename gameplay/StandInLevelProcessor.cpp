/*
 * Ends a level by the clock instead of by gameplay: `StartLevel` clears the flags, `PrerunOnce`
 * starts the timer, and `RunLevel` polls it until `FinishLevel` pays out and sets the outcome.
 */
#include "gameplay/StandInLevelProcessor.h"

#include "engine/scene/Transform.h"
#include "framework/LevelFailReason.h"

void CStandInLevelProcessor::OnEnabled() {
    if (CGameManagerBase* game = CGameManagerBase::Instance.Get()) {
        game->LevelProcessor = this;
    }
}

void CStandInLevelProcessor::StartLevel() {
    IsPlaying = false;
    IsLevelEnded = false;
}

void CStandInLevelProcessor::PrerunOnce() {
    IsPlaying = true;
    PlayTimer.Tick();
}

void CStandInLevelProcessor::RunLevel() {
    if (!IsPlaying || IsLevelEnded || PlayTimer.Tock() < LevelDurationSec) {
        return;
    }
    // Without a game manager nothing is marked as ended, so the next `RunLevel` call tries again.
    if (CGameManagerBase* game = CGameManagerBase::Instance.Get()) {
        FinishLevel(*game);
    }
}

void CStandInLevelProcessor::FinishLevel(CGameManagerBase& game) {
    // The flags change before the game manager is called, so later `RunLevel` calls return at once
    // and the coins are paid once per `StartLevel`.
    IsPlaying = false;
    IsLevelEnded = true;
    if (RewardCoins > 0) {
        // As level play does: the coins fly from the level to the counter, the outcome follows.
        game.CollectReward(GetTransform().Position(), RewardCoins, engine::Vec3(0.0F), true);
    }
    if (LevelOutcome == EEndGameState::Fail && FailReason >= 0) {
        game.SetEndGameStateFailWithReason(EEndGameState::Fail,
                                           CLevelFailReason(FailReason, PlayTimer.Tock()));
    } else {
        game.SetEndGameState(LevelOutcome);
    }
}

void CStandInLevelProcessor::EndLevel() {
    IsPlaying = false;
}

void CStandInLevelProcessor::ReturnedToMainMenu() {
    IsPlaying = false;
}
