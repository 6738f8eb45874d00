/*
 * Keeps a health count that changes at once, while its text catches up after a delay.
 */
#include "interface/HealthUI.h"

#include <algorithm>
#include <string>

#include "interface/WidgetSetup.h"

void CHealthUI::OnCreated() {
    widget_setup::Require(*this, HealthText, "HealthText");
    Health = std::max(Health, 0);
    HealthText->Text = std::to_string(Health);
}

void CHealthUI::AddHealth(int delta) {
    const int health = std::max(Health + delta, 0);
    // Compares after the clamp, so a loss at 0 plays no effect and does not restart the wait.
    if (health == Health) {
        return;
    }
    engine::SceneObject* effect = (health > Health ? GainEffect : LossEffect).Get();
    Health = health;
    if (effect != nullptr) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
    StopRoutine(show_);
    show_ = StartRoutine(ShowLaterCr());
}

engine::Routine CHealthUI::ShowLaterCr() {
    co_await engine::WaitSeconds(kUpdateDelaySec);
    if (engine::UiText* text = HealthText.Get()) {
        // Reads the count when the wait ends, so several quick changes appear as one final number.
        text->Text = std::to_string(Health);
    }
}
