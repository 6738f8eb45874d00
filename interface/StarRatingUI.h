#pragma once
// A star rating that plays itself in: a pending rating (the static `Rating`, -1 when none) is
// taken by the enabled component in its next frame, which then disables itself and runs the
// star routine: 0.75 s, the background animation, 2 s, then one star animation every 0.5 s from
// the first, as many as the rating (clamped to the number of star animations; a negative rating
// counts as 0). Times are game seconds.
//
// Required: every entry of `StarAnimations` (a scene that lists an unset one fails to load with
// a `CSetupError`). `BackgroundAnimation` is optional.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiClipPlayer.h"

class CStarRatingUI : public engine::Component {
    SCENE_COMPONENT(CStarRatingUI)
public:
    /// Seconds before the background plays, between it and the first star, and between stars.
    static constexpr float kBackgroundDelaySec = 0.75F;
    static constexpr float kFirstStarDelaySec = 2.0F;
    static constexpr float kStarIntervalSec = 0.5F;

    /// The live star rating, set on creation; none once it is destroyed.
    static inline engine::Ref<CStarRatingUI> Instance;
    /// The pending rating, -1 when none.
    static inline int Rating = -1;

    /// Played (default clip) before the stars. Optional.
    engine::Ref<engine::UiClipPlayer> BackgroundAnimation;
    /// One per star, first star first; each plays its default clip.
    std::vector<engine::Ref<engine::UiClipPlayer>> StarAnimations;
    /// One-shot test trigger: plays `TestRating` and clears itself.
    bool Test = false;
    int TestRating = 3;

    static void Bind(auto& b) {
        b.Field("BackgroundAnimation", &CStarRatingUI::BackgroundAnimation)
            .Field("StarAnimations", &CStarRatingUI::StarAnimations)
            .Field("Test", &CStarRatingUI::Test)
            .Field("TestRating", &CStarRatingUI::TestRating);
    }

    /// Stores `rating` as pending and enables (or disables) the component.
    void PlayStarRating(int rating, bool enable);
    /// Only stores `rating` as pending (negative values become 0).
    static void PlayStarRating(int rating);
    /// Starts the star routine for `rating` now.
    void PlayStarAnimations(int rating);

protected:
    /// Becomes `Instance`; checks the star animations.
    void OnCreated() override;
    /// The test trigger, then a pending rating.
    void OnFrame() override;

private:
    engine::Routine StarsCr(int rating);
};
