#pragma once
/// Blending of figure poses: cross-fades between states and the weighting of layers.

#include <cstdint>

#include "engine/anim/FigurePose.h"

namespace engine {

/// Pose channels (bit set), so that a layer can replace the arms and leave the legs alone.
enum AnimChannel : std::uint32_t {
    kChannelArms = 1U << 0U,  ///< raise and swing of both arms
    kChannelLegs = 1U << 1U,  ///< swing of both legs
    kChannelBody = 1U << 2U,  ///< body lean and head nod
    kChannelRoot = 1U << 3U,  ///< spin and bounce of the whole figure
    kChannelAll = 0xFU,
};

/// `from` moved toward `to` by `t` (clamped to [0, 1]) on the channels in `channels`; the
/// other channels keep `from`'s values. `spin` takes the shorter way round (a figure leaving a
/// somersault at 350 turns on to 360, not back through 180).
FigurePose BlendPoses(const FigurePose& from, const FigurePose& to, float t,
                      std::uint32_t channels = kChannelAll);

}  // namespace engine
