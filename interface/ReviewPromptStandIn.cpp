/*
 * Answers the review service's request with a panel of the game's own. The close action is bound
 * on creation, while the takeover of the service waits until just before the first frame.
 */
#include "interface/ReviewPromptStandIn.h"

#include "engine/ui/UiButton.h"
#include "interface/WidgetSetup.h"
#include "services/AppReview.h"

void CReviewPromptStandIn::OnCreated() {
    widget_setup::Require(*this, Panel, "Panel");
    engine::UiButton::BindAction("CloseReviewPrompt", this, [this] { Close(); });
}

void CReviewPromptStandIn::OnBeforeFirstFrame() {
    // Only in place of a bound component: a service without one never asks.
    if (CAppReview* review = CAppReview::Instance.Get();
        review != nullptr && review->AppReview.Get() != nullptr) {
        review->AppReview = engine::Ref<IAppReview>(this);
    }
}

void CReviewPromptStandIn::AskForReview() {
    // Used without a null check because `OnCreated` requires `Panel`; the stars are optional and
    // are checked.
    Panel->SetActive(true);
    if (CStarRatingUI* stars = StarRating.Get()) {
        stars->PlayStarRating(ShownRating, true);
    }
}

void CReviewPromptStandIn::Close() {
    if (engine::SceneObject* panel = Panel.Get()) {
        panel->SetActive(false);
    }
}
