#pragma once
// The run/idle switch of a group's leader figure.

#include "engine/core/EnumInfo.h"

/// A leader starts in `Idle` and switches to `Run` once, for good.
ENGINE_ENUM(ELeaderAnimState, int, Run = 0, Idle = 1);
