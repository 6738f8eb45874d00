#pragma once
// The kinds of advert.

#include "engine/core/EnumInfo.h"

/// A kind of advert. Analytics writes it by name (`engine::EnumName`).
ENGINE_ENUM(EAdType, int, RewardedVideo = 0, Banner = 1, Intersitial = 2);
