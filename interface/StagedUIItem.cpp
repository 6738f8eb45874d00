/*
 * Shows one stage's progress as a horizontally filled image. Setters change only the target
 * percentage and the counts; OnFrame passes the target to the ramp and draws the ramp's value.
 */
#include "interface/StagedUIItem.h"

#include <algorithm>
#include <cmath>
#include <string>

void CStagedUIItem::OnCreated() {
    if (FillingImage.Get() == nullptr) {
        FillingImage = Object().GetComponent<engine::UiImage>();
    }
}

void CStagedUIItem::OnBeforeFirstFrame() {
    ProgressRamp.SetRampRate(kRampRate);
    ProgressRamp.Start(0.0F);
    if (engine::UiImage* image = FillingImage.Get()) {
        image->FillMethod = engine::UiFillMethod::Horizontal;
        image->FillOrigin = engine::UiFillOrigin::Left;
        image->SetFillAmount(0.0F);
    }
}

void CStagedUIItem::OnFrame() {
    // A target of 50 becomes a fill of 0.5, reached from empty in about 0.25 s at 2 per second.
    ProgressRamp.SetTargetVal(ProgressPercent * 0.01F);
    if (engine::UiImage* image = FillingImage.Get()) {
        image->SetFillAmount(ProgressRamp.Update());
    }
}

void CStagedUIItem::SetStageToText(int stage_number) {
    if (engine::UiText* text = StageText.Get()) {
        text->Text = "Stage " + std::to_string(stage_number);
    }
}

void CStagedUIItem::SetStageItemCount(int val) {
    StageItemCount = std::max(val, 0);
    // Keeps found within the total: 5 found with a new total of 3 becomes 3.
    SpottedItemCount = std::min(SpottedItemCount, StageItemCount);
}

void CStagedUIItem::IncreaseSpottedItemCount(int val) {
    SpottedItemCount = std::clamp(SpottedItemCount + val, 0, StageItemCount);
}

void CStagedUIItem::SetProgressPercentStaged(float val) {
    // NaN is caught first because std::clamp would pass it through.
    ProgressPercent = std::isnan(val) ? 0.0F : std::clamp(val, 0.0F, 100.0F);
}

void CStagedUIItem::OnStageInCompleted() {
    SetColor(InCompletedColor);
    // Only the target drops to 0; the fill runs back down over the next frames.
    ProgressPercent = 0.0F;
}

void CStagedUIItem::OnStageCompleted() {
    SetColor(CompletedColor);
}

bool CStagedUIItem::SetColor(const engine::Color& color) {
    engine::UiImage* image = FillingImage.Get();
    if (image == nullptr) {
        return false;
    }
    image->ImageColor = color;
    return true;
}
