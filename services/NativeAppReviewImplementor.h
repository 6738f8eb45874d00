#pragma once
// The review prompt of this game's platforms: it has none, so every request is accepted and
// does nothing.

#include "engine/scene/Component.h"
#include "services/IAppReview.h"

class CNativeAppReviewImplementor : public engine::Component, public IAppReview {
    SCENE_COMPONENT(CNativeAppReviewImplementor)
public:
    /// Does nothing.
    void AskForReview() override {}
    /// Does nothing.
    void AskForReviewNow() override {}
    /// Does nothing.
    void RequestStoreRating() {}
};
