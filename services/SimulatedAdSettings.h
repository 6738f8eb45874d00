#pragma once
// How the simulated advert network behaves for one kind of advert.

#include <cstdint>

struct SSimulatedAdSettings {
    /// Game seconds a load takes; a load that brings no advert (see `FillRate`) starts again
    /// and takes as long. Loads start when the provider is enabled and after each advert.
    float ReadinessDelaySec = 1.0F;
    /// Chance 0..1 that a load brings an advert, drawn from the run's random source (1 or more:
    /// always, 0 or less: never; neither of these draws).
    float FillRate = 1.0F;
    /// A shown advert fails to display (reported with `FailureErrorCode`) and is used up.
    bool FailToDisplay = false;
    /// The error code of a display failure.
    std::int32_t FailureErrorCode = 1;
    /// A shown advert is used up but never appears and never reports back.
    bool NeverReportsBack = false;
    /// Seconds on screen after which the simulated player clicks the advert; negative: never.
    float ClickAfterSec = -1.0F;
    /// Seconds an interstitial or a rewarded video stays on screen (a rewarded video earns its
    /// reward when they are over). Banners ignore it: a banner stays on screen.
    float DisplayDurationSec = 3.0F;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("ReadinessDelaySec", &SSimulatedAdSettings::ReadinessDelaySec)
            .Field("FillRate", &SSimulatedAdSettings::FillRate)
            .Field("FailToDisplay", &SSimulatedAdSettings::FailToDisplay)
            .Field("FailureErrorCode", &SSimulatedAdSettings::FailureErrorCode)
            .Field("NeverReportsBack", &SSimulatedAdSettings::NeverReportsBack)
            .Field("ClickAfterSec", &SSimulatedAdSettings::ClickAfterSec)
            .Field("DisplayDurationSec", &SSimulatedAdSettings::DisplayDurationSec);
    }
};
