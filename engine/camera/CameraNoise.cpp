/*
 * Computes shake purely from time and the two gains, so equal inputs give equal offsets.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

namespace engine {

Vec3 CameraNoise::Offset(float game_time) const {
    if (!IsActiveAndEnabled() || AmplitudeGain == 0.0F || FrequencyGain == 0.0F) {
        return Vec3(0.0F);
    }
    // Incommensurate multiples keep the three axes from moving together.
    const float w = 2.0F * std::numbers::pi_v<float> * FrequencyGain * game_time;
    // Weights sum to 1 on x and y and 0.5 on z, so no axis exceeds AmplitudeGain in magnitude.
    return AmplitudeGain * Vec3(std::sin(w) * 0.6F + std::sin(w * 2.31F) * 0.4F,
                                std::sin(w * 1.37F + 1.1F) * 0.6F + std::sin(w * 3.17F) * 0.4F,
                                std::sin(w * 0.83F + 2.3F) * 0.5F);
}

}  // namespace engine
