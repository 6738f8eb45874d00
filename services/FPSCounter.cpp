#include "services/FPSCounter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

void CFPSCounter::OnFrame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    engine::UiText* text = FPSText.Get();
    HandleToggleKey(text);

    // A frame of no length has no rate (the clock reports one only for a negative or zero
    // real delta); it is left out of the samples.
    const float frame_sec = runtime->GetClock().UnscaledDeltaTime();
    if (frame_sec > 0.0F) {
        const std::size_t keep = static_cast<std::size_t>(std::max(SampleCountFPSAveraging, 0));
        if (FrameRateHit.size() > keep) {
            FrameRateHit.erase(FrameRateHit.begin());
        }
        FrameRateHit.push_back(1.0F / frame_sec);
    }

    if (text != nullptr && Counter > 0 && DisplayDownSample > 0 &&
        Counter % DisplayDownSample == 0) {
        ShowAverage(*text);
    }
    ++Counter;
}

void CFPSCounter::HandleToggleKey(engine::UiText* text) {
    const engine::Input& in = engine::Runtime::Current()->GetInput();
    if (text == nullptr || !in.KeyboardAttached()) {
        return;
    }
    using engine::Key;
    if (!(in.KeyHeld(Key::LeftCommand) && in.KeyHeld(Key::LeftShift) && in.KeyWentDown(Key::F))) {
        return;
    }
    engine::SceneObject& shown = text->Object();
    const bool show = !shown.ActiveSelf() && !ForceFPSTextOff;
    shown.SetActive(show);
}

void CFPSCounter::ShowAverage(engine::UiText& text) const {
    const std::size_t wanted = static_cast<std::size_t>(std::max(SampleCountFPSAveraging, 0));
    const std::size_t n = std::min(wanted, FrameRateHit.size());
    if (n == 0) {
        return;
    }
    double sum = 0.0;
    for (std::size_t i = FrameRateHit.size() - n; i < FrameRateHit.size(); ++i) {
        sum += FrameRateHit[i];
    }
    // Two decimals, halves rounded away from zero as the readout's format does.
    const double hundredths = std::round(sum / static_cast<double>(n) * 100.0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
    text.Text = buffer;
}
