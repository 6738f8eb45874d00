/*
 * Drives a health bar from two values: `TargetHealth` changes at once, while `Health` follows it
 * and is what `Show` draws. A loss is animated by `LossCr` and the change text by `RiseCr`; each
 * has its own handle, so one can restart without the other. `ResetChangeText` ends a rise, whether
 * it finished, was replaced or was cut short.
 */
#include "interface/HealthBarUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "interface/WidgetSetup.h"
#include "library/Time.h"

void CHealthBarUI::OnCreated() {
    widget_setup::Require(*this, FillImage, "FillImage");
    MaxHealth = std::max(MaxHealth, 1.0F);
    TargetHealth = std::clamp(Health, 0.0F, MaxHealth);
    if (engine::UiText* text = ChangeText.Get()) {
        if (const auto* rect = text->Object().GetComponent<engine::UiRect>()) {
            // Kept from the start, so that repeated rises begin at the same place and do not
            // drift.
            change_home_ = rect->Offset();
        }
        text->Object().SetActive(false);
    }
    Show(TargetHealth);
}

void CHealthBarUI::Show(float health) {
    Health = health;
    if (engine::UiImage* fill = FillImage.Get()) {
        fill->SetFillAmount(health / MaxHealth);
    }
    if (engine::UiText* text = HealthText.Get()) {
        text->Text = std::to_string(std::lround(health));
    }
}

void CHealthBarUI::SetHealth(float health) {
    // A loss still running would overwrite the new value in its next frame.
    StopRoutine(loss_);
    TargetHealth = std::clamp(std::isnan(health) ? 0.0F : health, 0.0F, MaxHealth);
    Show(TargetHealth);
}

void CHealthBarUI::AddHealthPercent(float val) {
    if (std::isnan(val)) {
        return;
    }
    // Adds to the target, not to the shown health, so quick changes add up: two of -25 from 100
    // end at 50 even if the bar still shows 90.
    const float target = std::clamp(TargetHealth + val, 0.0F, MaxHealth);
    const float change = target - TargetHealth;
    TargetHealth = target;
    StopRoutine(loss_);
    // Compares with the shown health: if the bar has fallen to 90 on its way to 75, a gain of 10
    // makes the target 85 and the bar keeps falling, to 85.
    if (target < Health) {
        loss_ = StartRoutine(LossCr(Health, target));
    } else {
        Show(target);
    }
    if (engine::UiText* text = ChangeText.Get()) {
        const long shown = std::lround(change);
        text->Text = std::to_string(shown);
        if (shown > 0) {
            text->Text.insert(0, 1, '+');
        }
        StopRoutine(rise_);
        // Puts back the offset a stopped rise left behind; it also hides the text, so activation
        // must come after it.
        ResetChangeText();
        text->Object().SetActive(true);
        rise_ = StartRoutine(RiseCr());
    }
}

engine::Routine CHealthBarUI::LossCr(float from, float to) {
    float elapsed = 0.0F;
    while (elapsed < kLossSec) {
        co_await engine::NextFrame();
        elapsed += CTime::GetInstance().GetDeltaTime();
        // Capping the fraction at 1 makes the last step land on `to` even when a long frame
        // overshoots.
        Show(from + (to - from) * std::min(elapsed / kLossSec, 1.0F));
    }
}

engine::Routine CHealthBarUI::RiseCr() {
    rising_ = true;
    float elapsed = 0.0F;
    while (elapsed < kChangeRiseSec) {
        co_await engine::NextFrame();
        elapsed += CTime::GetInstance().GetDeltaTime();
        engine::UiText* text = ChangeText.Get();
        if (text == nullptr) {
            co_return;
        }
        if (auto* rect = text->Object().GetComponent<engine::UiRect>()) {
            const float rise = kChangeRisePx * std::min(elapsed / kChangeRiseSec, 1.0F);
            rect->SetOffset(change_home_ + engine::Vec2(0.0F, rise));
        }
    }
    ResetChangeText();
}

void CHealthBarUI::ResetChangeText() {
    rising_ = false;
    engine::UiText* text = ChangeText.Get();
    if (text == nullptr) {
        return;
    }
    if (auto* rect = text->Object().GetComponent<engine::UiRect>()) {
        rect->SetOffset(change_home_);
    }
    text->Object().SetActive(false);
}

void CHealthBarUI::OnDisabled() {
    // Disabling the component alone, with its object still active, leaves the text as it is.
    if (rising_ && !Object().ActiveInHierarchy()) {
        ResetChangeText();
    }
}
