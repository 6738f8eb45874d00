#pragma once
// The review prompt of a platform that has none, drawn by the game: asked for a review it shows
// its panel and plays the star rating in it; the panel's close button ("CloseReviewPrompt")
// hides it. Before its first frame it takes the place of the review component bound to the
// live app review service, so the service's rules (ask once between data resets) still decide
// when it shows.
//
// Required: `Panel` (`CSetupError` on creation otherwise). `StarRating` is optional.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/StarRatingUI.h"
#include "services/IAppReview.h"

class CReviewPromptStandIn : public engine::Component, public IAppReview {
    SCENE_COMPONENT(CReviewPromptStandIn)
public:
    /// The prompt's panel, hidden until asked.
    engine::Ref<engine::SceneObject> Panel;
    /// The stars played when the prompt shows.
    engine::Ref<CStarRatingUI> StarRating;
    /// Stars shown.
    int ShownRating = 5;

    static void Bind(auto& b) {
        b.Field("Panel", &CReviewPromptStandIn::Panel)
            .Field("StarRating", &CReviewPromptStandIn::StarRating)
            .Field("ShownRating", &CReviewPromptStandIn::ShownRating);
    }

    /// Shows the panel and plays the stars.
    void AskForReview() override;
    void AskForReviewNow() override { AskForReview(); }
    /// Hides the panel.
    void Close();
    /// True while the panel shows.
    bool IsShowing() const { return Panel.Get() != nullptr && Panel->ActiveSelf(); }

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
};
