#pragma once
// The fever meter on screen: a fill image that runs up towards the fever collected (100 % per
// second by default, never showing more than 100 %) and a pompon icon that pulses once for
// every pompon collected while no pulse is running. One per scene, reachable through
// `Instance`.
//
// The shown percentage also goes to the game manager's `FeverModePercent`, from which the
// gameplay UI sets its fever slider (whose shaker jitters the fuller it is).

#include <nlohmann/json_fwd.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

class CFeverController : public engine::Component {
    SCENE_COMPONENT(CFeverController)
public:
    /// The meter in play, set on creation; none once it is destroyed.
    static inline engine::Ref<CFeverController> Instance;
    /// Per-scene setting: the image shown as a fill of `CurrentFeverPercent`.
    engine::Ref<engine::UiImage> FillImage;
    /// Per-scene setting: the pompon icon that pulses.
    engine::Ref<engine::SceneObject> PomponImage;
    /// Per-scene setting: a full meter, percent.
    float MaxFeverPercent = 100.0F;
    /// What is shown, percent, 0 to 100.
    float CurrentFeverPercent = 0.0F;
    /// What the meter is heading for, percent (no upper limit).
    float TargetFeverPercent = 0.0F;
    /// Per-scene setting: seconds a full meter takes to fill.
    float FeverFillDurationSec = 1.0F;
    /// The icon pulse is running.
    bool IsScaleCrRunning = false;

    static void Bind(auto& b) {
        b.Field("FillImage", &CFeverController::FillImage)
            .Field("PomponImage", &CFeverController::PomponImage)
            .Field("MaxFeverPercent", &CFeverController::MaxFeverPercent)
            .Field("FeverFillDurationSec", &CFeverController::FeverFillDurationSec);
    }

    /// Raises the target by `fever_delta_percent` and pulses the icon unless a pulse runs.
    void AddFever(float fever_delta_percent);
    /// Empties the meter at once (shown and target).
    void UseFever();
    /// The fill image's fill amount = `CurrentFeverPercent` × 0.01.
    void SetFillImage();
    /// The icon grows to twice its size and back in 0.1 s, then snaps back to its size.
    engine::Routine ScaleUpDownCr();

    /// "state" of the debug dump: `percent` shown and `target`.
    void DumpState(nlohmann::json& out) const override;

protected:
    /// Becomes `Instance`.
    void OnCreated() override;
    /// Shows the meter, then moves it towards the target.
    void OnFrame() override;
    /// Stops a running pulse and puts the icon back to its size, so that the next pompon
    /// starts a pulse again.
    void OnDisabled() override;

private:
    /// The icon's size when the running pulse began.
    engine::Vec3 pulse_rest_scale_{1.0F};
};
