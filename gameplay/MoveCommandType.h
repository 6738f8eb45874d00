#pragma once
// The kind of a destination command; a movement controller remembers the last one.

#include "engine/core/EnumInfo.h"

/// Why an agent was sent somewhere: a new destination with the same kind is refused while the
/// agent is still far from the current one.
ENGINE_ENUM(EMoveCommandType, int, NotSelected = 0, Randomly = 1, Escape = 2, AbsorbNeutralAI = 3,
            AbsorbGroup = 4);
