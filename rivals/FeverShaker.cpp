/*
 * Runs a small state machine, one step per frame: take strength and rate from the slider, wait out
 * the interval, jump, and start again. One jump therefore takes at least three frames, whatever
 * the rate. The values taken in the first step hold for the whole cycle, and a slider at zero
 * breaks the cycle off.
 */
#include "rivals/FeverShaker.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "library/FrameworkErrors.h"

void CFeverShaker::DumpState(nlohmann::json& out) const {
    out["state"] = ShakeState;
    out["freq"] = Freq;
}

void CFeverShaker::OnBeforeFirstFrame() {
    Timer = std::make_unique<CTickTock>();
    m_Slider = Object().GetComponent<engine::UiSlider>();
    LocalPos = GetTransform().LocalPosition();
}

void CFeverShaker::OnFrame() {
    const engine::UiSlider* slider = m_Slider.Get();
    if (slider == nullptr || Timer == nullptr) {
        return;
    }
    const float v = slider->Value();
    if (v == 0.0F) {
        ShakeState = 0;
        GetTransform().SetLocalPosition(LocalPos);
        return;
    }
    switch (ShakeState) {
        case 0: {
            const float t = std::clamp(v, 0.0F, 1.0F);
            // With the default settings a slider at 0.5 gives 10 jumps a second, so a wait of 0.1
            // s, and offsets of up to 5 and 2.5 pixels.
            Freq = MinShakeFreq + (MaxShakeFreq - MinShakeFreq) * t;
            ShakeX = ShakeXAmountPix * t;
            ShakeY = ShakeYAmountPix * t;
            Timer->Tick();
            ShakeState = 1;
            break;
        }
        case 1:
            if (Timer->Tock() >= 1.0F / Freq) {
                ShakeState = 2;
            }
            break;
        case 2: {
            engine::Random& random = engine::Runtime::Current()->GetRandom();
            const float x = random.Range(-ShakeX, ShakeX);
            const float y = random.Range(-ShakeY, ShakeY);
            // Offsets start from the resting place, not from the current position, so repeated
            // jumps cannot add up to a drift.
            GetTransform().SetLocalPosition(LocalPos + engine::Vec3(x, y, 0.0F));
            ShakeState = 0;
            break;
        }
        default:
            throw CNotImplementedError("CFeverShaker on " + Object().Path() + ": shake state " +
                                       std::to_string(ShakeState));
    }
}
