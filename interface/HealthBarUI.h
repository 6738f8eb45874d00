#pragma once
// A health bar: a fill of `Health` / `MaxHealth`, a whole-number health text, and a text that
// shows each change rising away.
//
// `AddHealthPercent(val)` moves the target by `val`, clamped to 0..`MaxHealth`. A gain shows at
// once; a loss runs linearly from the shown health to the target over `kLossSec` (a change
// during it starts again from the health shown then). The change text shows the change
// actually applied ("+10", "-25"), rises `kChangeRisePx` over `kChangeRiseSec`, then is hidden
// and put back where the scene placed it. Times are game seconds. The health text shows the
// nearest whole number, no decimals.
//
// Required: `FillImage` (`CSetupError` naming the object otherwise). `HealthText` and
// `ChangeText` are optional.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class CHealthBarUI : public engine::Component {
    SCENE_COMPONENT(CHealthBarUI)
public:
    static constexpr float kLossSec = 0.5F;
    static constexpr float kChangeRiseSec = 1.0F;
    static constexpr float kChangeRisePx = 200.0F;

    /// Full health (at least 1 once created).
    float MaxHealth = 100.0F;
    /// The health shown; the start value in a scene (clamped on creation).
    float Health = 100.0F;
    /// Where `Health` is going.
    float TargetHealth = 100.0F;
    engine::Ref<engine::UiImage> FillImage;
    engine::Ref<engine::UiText> HealthText;
    engine::Ref<engine::UiText> ChangeText;

    static void Bind(auto& b) {
        b.Field("MaxHealth", &CHealthBarUI::MaxHealth)
            .Field("Health", &CHealthBarUI::Health)
            .Field("FillImage", &CHealthBarUI::FillImage)
            .Field("HealthText", &CHealthBarUI::HealthText)
            .Field("ChangeText", &CHealthBarUI::ChangeText);
    }

    /// Moves the target by `val` (clamped); NaN is ignored.
    void AddHealthPercent(float val);
    /// Shows `health` (clamped) at once, with no change text.
    void SetHealth(float health);

protected:
    void OnCreated() override;
    /// A rise cut short by deactivation puts the change text back.
    void OnDisabled() override;

private:
    void Show(float health);
    engine::Routine LossCr(float from, float to);
    engine::Routine RiseCr();
    void ResetChangeText();

    engine::RoutineHandle loss_;
    engine::RoutineHandle rise_;
    engine::Vec2 change_home_{0.0F};
    bool rising_ = false;
};
