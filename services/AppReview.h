#pragma once
// Asks the player once for a store review and remembers in the preference store that it did.
//
// Preference key "AppRatedKey" (int): 0 = the player may still be asked, 1 = asked already.
// It is written 0 on creation when absent and a review component is bound, set to 1 as soon as a
// request is handed to the review component (whether the player reviewed is never known), and
// set back to 0 by the reset-all-data event (`CGameSubjects::ResetAllNonvolatileData`). So the
// player sees at most one prompt between data resets.
//
// Test key, only while a keyboard is attached: holding Left Shift and O and pressing P runs
// `AskForReview()`.
//
// Scene file: `AppReviewComponent` names the object whose first component is the review
// component.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "library/IObserver.h"
#include "services/IAppReview.h"

class CAppReview : public engine::Component, public IObserver {
    SCENE_COMPONENT(CAppReview)
public:
    /// The live service, set on creation (a later one replaces an earlier one); none once it is
    /// destroyed.
    static inline engine::Ref<CAppReview> Instance;

    /// Per-scene setting: the review component, implementing `IAppReview`. Unset: no prompt is
    /// ever requested and the key is left alone.
    engine::Ref<engine::Component> AppReviewComponent;
    /// The preference key.
    static constexpr std::string_view AppRatedKey = "AppRatedKey";
    /// The bound review component (set on creation); none when unset or destroyed.
    engine::Ref<IAppReview> AppReview;

    /// The settings.
    static void Bind(auto& b) { b.Field("AppReviewComponent", &CAppReview::AppReviewComponent); }

    /// When `CanReview()` and a review component is bound: its `AskForReview()`, then
    /// `OnAppReviewed()`.
    virtual void AskForReview();
    /// The same with the review component's `AskForReviewNow()`.
    virtual void AskForReviewNow();
    /// `ResetNonvolatileData()` for the reset-all-data event; other keys are ignored.
    void UpdateObserver(CObserverArgs& obj) override;

    /// True when "AppRatedKey" exists and holds 0.
    bool CanReview() const;
    /// "AppRatedKey" = 1.
    void OnAppReviewed();
    /// "AppRatedKey" = 0: the player may be asked again.
    void ResetNonvolatileData();

protected:
    /// Becomes `Instance`. With a review component: binds it (`CSetupError` when it does not
    /// implement `IAppReview`) and writes "AppRatedKey" = 0 when the key is absent.
    void OnCreated() override;
    /// Subscribes to the reset-all-data event (dropped when the scene goes).
    void OnBeforeFirstFrame() override;
    /// The test key.
    void OnFrame() override;
};
