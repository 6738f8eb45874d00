#pragma once
// The pose of a figure standing on a pyramid.

#include "engine/core/EnumInfo.h"

/// Both arms up, the right arm up, the left arm up, or no arm up (a figure carrying others).
ENGINE_ENUM(EPyramidIdleHandUp, int, TwoHanded = 0, RightHanded = 1, LeftHanded = 2, NoHand = 3);
