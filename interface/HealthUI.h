#pragma once
// A health counter: `AddHealth(delta)` plays the gain or the loss effect at once and shows the
// new number `kUpdateDelaySec` game seconds later (a later change restarts the wait).
//
// An effect "plays" by being deactivated and activated again, which restarts whatever effect
// its object carries (a particle burst, a clip). Required: `HealthText` (`CSetupError` naming
// the object otherwise); the effects are optional.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"

class CHealthUI : public engine::Component {
    SCENE_COMPONENT(CHealthUI)
public:
    static constexpr float kUpdateDelaySec = 0.5F;

    /// The health counted (at least 0).
    int Health = 3;
    engine::Ref<engine::UiText> HealthText;
    engine::Ref<engine::SceneObject> GainEffect;
    engine::Ref<engine::SceneObject> LossEffect;

    static void Bind(auto& b) {
        b.Field("Health", &CHealthUI::Health)
            .Field("HealthText", &CHealthUI::HealthText)
            .Field("GainEffect", &CHealthUI::GainEffect)
            .Field("LossEffect", &CHealthUI::LossEffect);
    }

    /// Adds `delta` (the sum at least 0); a zero change does nothing.
    void AddHealth(int delta);

protected:
    void OnCreated() override;

private:
    engine::Routine ShowLaterCr();

    engine::RoutineHandle show_;
};
