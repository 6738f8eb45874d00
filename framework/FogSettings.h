#pragma once
// Fog settings a game manager may apply to a level (the framework's game manager does not).

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"

/// How fog thickens with distance.
ENGINE_ENUM(EFogMode, int, Linear = 0, Exponential = 1, ExponentialSquared = 2);

class CFogSettings {
public:
    bool FogEnable = true;
    engine::Vec4 FogColor{0.5F, 0.5F, 0.5F, 1.0F};
    /// Where linear fog starts, metres from the camera.
    float FogStartDistance = 25.0F;
    /// Where linear fog is full, metres from the camera.
    float FogEndDistance = 300.0F;
    /// Density of exponential fog.
    float FogDensity = 1.0F;
    EFogMode mFogMode = EFogMode::Linear;

    static void Bind(auto& b) {
        b.Field("FogEnable", &CFogSettings::FogEnable)
            .Field("FogColor", &CFogSettings::FogColor)
            .Field("FogStartDistance", &CFogSettings::FogStartDistance)
            .Field("FogEndDistance", &CFogSettings::FogEndDistance)
            .Field("FogDensity", &CFogSettings::FogDensity)
            .Field("mFogMode", &CFogSettings::mFogMode);
    }
};
