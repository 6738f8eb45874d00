/*
 * Plays a background clip and then star clips, timed by a routine. Requests go through the static
 * Rating, which OnFrame takes once before disabling the component, so a request made without
 * enabling it waits there until it is enabled.
 */
#include "interface/StarRatingUI.h"

#include <algorithm>
#include <string>

#include "interface/WidgetSetup.h"

void CStarRatingUI::OnCreated() {
    Instance = this;
    for (std::size_t i = 0; i < StarAnimations.size(); ++i) {
        widget_setup::Require(*this, StarAnimations[i],
                              "StarAnimations[" + std::to_string(i) + "]");
    }
}

void CStarRatingUI::PlayStarRating(int rating) {
    // Negative would read as "none pending" and lose the request.
    Rating = std::max(rating, 0);
}

void CStarRatingUI::PlayStarRating(int rating, bool enable) {
    PlayStarRating(rating);
    SetEnabled(enable);
}

void CStarRatingUI::PlayStarAnimations(int rating) {
    StartRoutine(StarsCr(rating));
}

void CStarRatingUI::OnFrame() {
    if (Test) {
        Test = false;
        PlayStarRating(TestRating);
    }
    if (Rating >= 0) {
        PlayStarAnimations(Rating);
        // The routine has its own copy of the rating, so the shared value can be cleared for the
        // next request.
        Rating = -1;
        SetEnabled(false);
    }
}

engine::Routine CStarRatingUI::StarsCr(int rating) {
    co_await engine::WaitSeconds(kBackgroundDelaySec);
    if (engine::UiClipPlayer* background = BackgroundAnimation.Get()) {
        background->Play();
    }
    co_await engine::WaitSeconds(kFirstStarDelaySec);
    // With three stars listed, a rating of 5 plays three, at about 2.75, 3.25 and 3.75 s after the
    // start.
    const int stars = std::clamp(rating, 0, static_cast<int>(StarAnimations.size()));
    for (int i = 0; i < stars; ++i) {
        // A star destroyed meanwhile is skipped; the others keep their time.
        if (engine::UiClipPlayer* star = StarAnimations[static_cast<std::size_t>(i)].Get()) {
            star->Play();
        }
        co_await engine::WaitSeconds(kStarIntervalSec);
    }
}
