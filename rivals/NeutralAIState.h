#pragma once
// The states of a neutral cheerleader.

#include "engine/core/EnumInfo.h"

/// Wandering (`Idle`, `Moving`, `OnReachWayPoint`), held on a pyramid (`AbsorbedBySomeGroup`),
/// and the way back after a fever shot (`OnShootedAndRelaseFromAbsorbedGroup`,
/// `OnFallingAfterShoot`, `AfterFallWaitForRun`).
ENGINE_ENUM(ENeutralAIState, int, Idle = 0, Moving = 1, OnReachWayPoint = 2,
            AbsorbedBySomeGroup = 3, OnShootedAndRelaseFromAbsorbedGroup = 4,
            OnFallingAfterShoot = 5, AfterFallWaitForRun = 6);
