#pragma once
// The platform's in-app review prompt. Implemented by a component, named in the app review
// service's `AppReviewComponent`. Neither call reports whether a prompt was shown.

class IAppReview {
public:
    virtual ~IAppReview() = default;

    /// Asks the platform for its review prompt, at a moment of its choosing.
    virtual void AskForReview() = 0;
    /// Asks the platform for its review prompt now.
    virtual void AskForReviewNow() = 0;
};
