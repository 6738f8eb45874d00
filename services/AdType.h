#pragma once
// The kinds of advert.

#include "engine/core/EnumInfo.h"

/// A kind of advert. Analytics writes it by name (`engine::EnumName`).
enum class EAdType : int {
    RewardedVideo = 0,
    Banner = 1,
    Intersitial = 2,
};

/// Names for scene files, analytics texts and debug dumps.
template <>
struct engine::EnumInfo<EAdType> {
    static constexpr engine::EnumEntry kEntries[] = {
        {0, "RewardedVideo"}, {1, "Banner"}, {2, "Intersitial"}};
};
