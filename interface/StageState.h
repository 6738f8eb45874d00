#pragma once
// The steps of the staged progress bar's state machine (`CStagedProgressUI`).

#include "engine/core/EnumInfo.h"

/// Waiting for a stage count, building the items, then stage by stage to the end.
ENGINE_ENUM(EStageState, int, WaitForStageCount = 0, InitState = 1, StageProcessing = 2,
            StageItemFound = 3, CurrentStageCompleted = 4, AllStageCompleted = 5);
