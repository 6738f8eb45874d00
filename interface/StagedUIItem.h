#pragma once
// One stage of a staged progress bar: a fill image that follows `ProgressPercent` (0..100)
// linearly at 2 fills per second (a `CRampGeneric`, so it never overshoots), a count of items to
// find in the stage, and its in-complete / completed colours.
//
// `FillingImage` defaults to the image on the item's own object; an item without one still
// counts its items and progress (the bar reports it, see `CStagedProgressUI`). `StageText` is
// optional.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "library/RampGeneric.h"

class CStagedUIItem : public engine::Component {
    SCENE_COMPONENT(CStagedUIItem)
public:
    /// Fill per second of game time.
    static constexpr float kRampRate = 2.0F;

    /// The fill; set to horizontal filling before the first frame. None: no fill shown.
    engine::Ref<engine::UiImage> FillingImage;
    /// The stage's caption ("Stage " and its number). Optional.
    engine::Ref<engine::UiText> StageText;
    /// Target of the fill, 0..100.
    float ProgressPercent = 0.0F;
    /// Moves the fill toward `ProgressPercent` x 0.01.
    CRampGeneric ProgressRamp;
    /// Items to find in this stage, and found so far.
    int StageItemCount = 0;
    int SpottedItemCount = 0;
    /// Colours of the fill image before and after the stage is done.
    engine::Color InCompletedColor{0.55F, 0.55F, 0.6F, 1.0F};
    engine::Color CompletedColor{0.25F, 0.8F, 0.35F, 1.0F};

    static void Bind(auto& b) {
        b.Field("FillingImage", &CStagedUIItem::FillingImage)
            .Field("StageText", &CStagedUIItem::StageText)
            .Field("ProgressPercent", &CStagedUIItem::ProgressPercent)
            .Field("StageItemCount", &CStagedUIItem::StageItemCount)
            .Field("InCompletedColor", &CStagedUIItem::InCompletedColor)
            .Field("CompletedColor", &CStagedUIItem::CompletedColor);
    }

    /// The caption reads "Stage " followed by `stage_number`.
    void SetStageToText(int stage_number);
    /// Items to find (negative counts as 0).
    void SetStageItemCount(int val);
    /// Adds `val` found items, at most up to the item count.
    void IncreaseSpottedItemCount(int val);
    /// The fill's target, clamped to 0..100 (NaN gives 0).
    void SetProgressPercentStaged(float val);
    /// True when every item of the stage was found.
    bool IsAllItemSpotted() const { return SpottedItemCount >= StageItemCount; }
    /// In-complete colour, progress 0.
    void OnStageInCompleted();
    /// Completed colour.
    void OnStageCompleted();
    /// Colours the fill image; false when there is none.
    bool SetColor(const engine::Color& color);

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    /// The fill follows the ramp.
    void OnFrame() override;
};
