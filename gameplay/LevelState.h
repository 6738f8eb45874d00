#pragma once
// The states of the level processor, from the first playing frame to the reported result.

#include "engine/core/EnumInfo.h"

/// `Init`: the next step announces the start of play. `Playing`: steering, spawning and the
/// timer run. `WaitUntilRewardReceived`: the coin reward routine runs. `DecideWinOrLose`: the
/// result is decided. `EndGameWithSuccess` / `EndGameWithFailure`: the result is reported.
/// `EndGame`: final.
ENGINE_ENUM(ELevelState, int, Init = 0, Playing = 1, DecideWinOrLose = 2,
            WaitUntilRewardReceived = 3, EndGameWithSuccess = 4, EndGameWithFailure = 5,
            EndGame = 6);
