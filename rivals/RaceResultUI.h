#pragma once
// The race result screen: one row per racer (`CRaceResultItem` clones of a row template, handed
// out by the object pool) under a content object, each widening in half a second after the one
// above it, the whole screen fading in over about 0.19 s. While it is enabled the listed objects
// are hidden, and the in-play race-position display is hidden while it shows.
//
// Sits on the screen's own scene object, which the scene keeps inactive until a ranking is
// shown (showing activates it). `Content` and `RaceResultItem` (a row template with a
// `CRaceResultItem` on its root) are required to show a ranking: a `CSetupError` naming the
// object, before anything changes, otherwise. The canvas group, the race-position display and
// the listed objects are optional.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "interface/IRaceResultUI.h"
#include "interface/RacerResult.h"

class CRaceResultItem;

class CRaceResultUI : public engine::Component, public IRaceResultUI {
    SCENE_COMPONENT(CRaceResultUI)
public:
    /// Seconds between the start of one row's widening and the next one's.
    static constexpr float kRowDelayStepSec = 0.5F;
    /// Alpha per second of the screen's fade-in, and where it jumps to 1.
    static constexpr float kFadeInRatePerSec = 4.0F;
    static constexpr float kFadeInEndAlpha = 0.75F;

    /// The screen's own scene object, set on creation.
    engine::Ref<engine::SceneObject> RaceResultUI;
    /// Per-scene setting: the canvas group whose alpha fades the screen in.
    engine::Ref<engine::UiCanvasGroup> RaceResultCanvasGoup;
    /// Per-scene setting: the parent of the rows (a layout group arranges them, say).
    engine::Ref<engine::SceneObject> Content;
    /// Per-scene setting: the row template.
    engine::Ref<engine::SceneObject> RaceResultItem;
    /// Per-scene setting: the in-play race-position display, hidden while the screen shows.
    engine::Ref<engine::SceneObject> Position;
    /// The live rows, in list order.
    std::vector<engine::Ref<CRaceResultItem>> RaceResultItems;
    /// Per-scene setting: objects hidden while the screen is enabled (empty entries skipped).
    std::vector<engine::Ref<engine::SceneObject>> ToggleOffObjects;

    static void Bind(auto& b) {
        b.Field("RaceResultCanvasGoup", &CRaceResultUI::RaceResultCanvasGoup)
            .Field("Content", &CRaceResultUI::Content)
            .Field("RaceResultItem", &CRaceResultUI::RaceResultItem)
            .Field("Position", &CRaceResultUI::Position)
            .Field("ToggleOffObjects", &CRaceResultUI::ToggleOffObjects);
    }

    // ---- IRaceResultUI ----
    /// In order: the screen on, the race-position display off, the rows shown before handed
    /// back to the pool, then per result i: a row from the pool under `Content`, filled, on,
    /// widening after i x 0.5 s (`CUIAnimatedFadeIn`); then the screen's fade-in.
    void ShowRaceResultUI(const std::vector<CRacerResult>& results) override;
    /// In order: every row off, out of `Content` and handed back to the pool; the row list
    /// emptied; every other child of `Content` moved out of it as well; alpha 0; the screen off;
    /// the race-position display on.
    void HideRaceResultUI() override;

    /// Alpha 0, then every frame 4 x frame time more while below 0.75; then 1.
    engine::Routine CrFadeInRaceResultUI();

protected:
    /// `RaceResultUI` = its own scene object.
    void OnCreated() override;
    /// Hides the listed objects.
    void OnEnabled() override;
    /// `HideRaceResultUI`, then shows the listed objects again.
    void OnDisabled() override;

private:
    /// A row out of the screen: off, unparented, back to the pool (destroyed when it came from
    /// no pool).
    static void ReturnRow(engine::SceneObject& row);
    void SetToggleOffObjectsActive(bool active);

    engine::RoutineHandle fade_in_;
};
