#pragma once
// An on-screen frame-rate readout for development builds: every `DisplayDownSample` frames it
// shows the mean frame rate of the last `SampleCountFPSAveraging` frames in `FPSText`, with two
// decimals ("59.87"). Holding Left Command and Left Shift and pressing F (with a keyboard
// attached) shows or hides the readout; `ForceFPSTextOff` keeps it hidden.
//
// Frame rates are 1 / the engine clock's real (unscaled) frame time, so a time scale does not
// change them; the clock clamps a frame's real time to `ClockSettings::max_frame_delta_sec`.
//
// Supported settings: `DisplayDownSample` >= `SampleCountFPSAveraging` > 0, so that the first
// readout averages a full set of samples. With fewer samples the readout averages those there
// are; with `DisplayDownSample` <= 0 or `SampleCountFPSAveraging` <= 0 nothing is shown.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

class CFPSCounter : public engine::Component {
    SCENE_COMPONENT(CFPSCounter)
public:
    /// Per-scene setting: the text widget showing the readout; its scene object is shown and
    /// hidden by the toggle, so it should not be the counter's own object (hiding that would stop
    /// the counter). Unset: nothing is shown or toggled (samples are still taken).
    engine::Ref<engine::UiText> FPSText;
    /// Per-scene setting: the toggle never shows the readout.
    bool ForceFPSTextOff = false;
    /// Per-scene setting: how many of the last frames the readout averages.
    std::int32_t SampleCountFPSAveraging = 10;
    /// Per-scene setting: the readout is refreshed every this many frames.
    std::int32_t DisplayDownSample = 10;
    /// The last frame rates in frames per second, oldest first; at most
    /// `SampleCountFPSAveraging` + 1 of them.
    std::vector<float> FrameRateHit;
    /// Frames seen so far.
    std::int32_t Counter = 0;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("FPSText", &CFPSCounter::FPSText)
            .Field("ForceFPSTextOff", &CFPSCounter::ForceFPSTextOff)
            .Field("SampleCountFPSAveraging", &CFPSCounter::SampleCountFPSAveraging)
            .Field("DisplayDownSample", &CFPSCounter::DisplayDownSample);
    }

protected:
    /// The toggle key, then this frame's sample, then the readout when one is due.
    void OnFrame() override;

private:
    void HandleToggleKey(engine::UiText* text);
    void ShowAverage(engine::UiText& text) const;
};
