#pragma once
// The kind of characters a level is played with.

#include "engine/core/EnumInfo.h"

/// A per-scene setting of the level processor. In a `Bandsman` level the figures carry drums and
/// absorbed members also take their group's drum material.
ENGINE_ENUM(ELevelType, int, Cheerleader = 0, Bandsman = 1);
