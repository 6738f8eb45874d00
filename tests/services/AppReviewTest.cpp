// The review prompt service: asked at most once between data resets, the key it keeps, and
// its test key.

#include "services/AppReview.h"

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/IAppReview.h"
#include "services/NativeAppReviewImplementor.h"
#include "support/TestApp.h"

namespace {

using engine::Key;
using testing_support::TestApp;

/// Counts the requests it is handed.
class CountingReview : public engine::Component, public IAppReview {
    SCENE_COMPONENT(CountingReview)
public:
    // Two counters keep the plain and the immediate request apart, so a test can tell which of
    // them reached the prompt.
    int asked = 0;
    int asked_now = 0;
    void AskForReview() override { ++asked; }
    void AskForReviewNow() override { ++asked_now; }
};

// Each test makes its own TestApp and passes it in, so it can store preferences before the service
// loads.
class AppReviewTest : public service_test::ServiceHubTest {
protected:
    /// A scene with the review service on "Review" and, when `review_type` is not empty, a
    /// review component of that type on "Prompt".
    static CAppReview* LoadReview(TestApp& app, const std::string& review_type = "CountingReview") {
        // The types are registered before the scene is loaded, since the scene text names its
        // components by type.
        app.Rt().Registry().Add<CountingReview>();
        app.Rt().Registry().Add<CNativeAppReviewImplementor>();
        app.Rt().Registry().Add<CAppReview>();
        if (review_type.empty()) {
            app.LoadScene(R"({"objects": [{"name": "Review", "components": [
                {"type": "CAppReview"}]}]})");
        } else {
            // The type name is spliced into the scene text, and the service's field refers to the
            // prompt by its object name, "Prompt".
            app.LoadScene(R"({"objects": [{"name": "Prompt", "components": [{"type": ")" +
                          review_type + R"("}]},
                {"name": "Review", "components": [{"type": "CAppReview",
                    "fields": {"AppReviewComponent": "Prompt"}}]}]})");
        }
        return CAppReview::Instance.Get();
    }
    // Only for scenes loaded with the default review type; the object found is used without a null
    // check.
    static CountingReview* Prompt(TestApp& app) {
        return app.World().FindObject("Prompt")->GetComponent<CountingReview>();
    }
};

TEST_F(AppReviewTest, AskedAtMostOnceUntilTheResetEventClearsTheKey) {
    TestApp app;
    CAppReview* review = LoadReview(app);
    ASSERT_NE(review, nullptr);
    // The fallback of -1 tells a stored 0 from a missing key, so this shows that loading wrote the
    // key.
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 0);
    EXPECT_TRUE(review->CanReview());
    app.RunFrames(1);

    // Only the first of the three requests gets through. The immediate one is refused as well, so
    // both kinds share one key.
    review->AskForReview();
    review->AskForReview();
    review->AskForReviewNow();
    EXPECT_EQ(Prompt(app)->asked, 1);
    EXPECT_EQ(Prompt(app)->asked_now, 0);
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 1);
    EXPECT_FALSE(review->CanReview());

    // The event sets the key back to 0, which allows one more request. The immediate one uses it
    // up, so the plain one after it leaves asked at 1.
    CSOA::Publish(CGameSubjects::ResetAllNonvolatileData, CObserverArgs{});
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 0);
    review->AskForReviewNow();
    review->AskForReview();
    EXPECT_EQ(Prompt(app)->asked, 1);
    EXPECT_EQ(Prompt(app)->asked_now, 1);
}

TEST_F(AppReviewTest, AStoredAnswerIsKeptAndTheNativePromptCountsAsAsked) {
    TestApp app;
    // Stored before the service loads, to show that loading keeps a 1 and does not overwrite it
    // with 0.
    app.Rt().Prefs().SetInt("AppRatedKey", 1);
    CAppReview* review = LoadReview(app, "CNativeAppReviewImplementor");
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 1);
    EXPECT_FALSE(review->CanReview());
    // Clears the key by a direct call, so the 1 checked at the end must come from the new request.
    review->ResetNonvolatileData();
    // The native prompt does nothing, but the request counts as handed over.
    review->AskForReview();
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 1);
}

TEST_F(AppReviewTest, WithoutAReviewComponentNoPromptIsRequestedAndTheKeyIsLeftAlone) {
    TestApp app;
    CAppReview* review = LoadReview(app, "");
    ASSERT_NE(review, nullptr);
    // HasKey is asked because a stored 0 would also be wrong here: without a prompt the service
    // writes no key at all.
    EXPECT_FALSE(app.Rt().Prefs().HasKey("AppRatedKey"));
    EXPECT_FALSE(review->CanReview());
    review->AskForReview();
    review->AskForReviewNow();
    EXPECT_FALSE(app.Rt().Prefs().HasKey("AppRatedKey"));

    // A key left by an earlier run does not make a prompt appear from nowhere.
    app.Rt().Prefs().SetInt("AppRatedKey", 0);
    // A key of 0 allowed a request in the first test. Here it stays 0, so the missing component
    // alone stops the request.
    review->AskForReview();
    EXPECT_EQ(app.Rt().Prefs().GetInt("AppRatedKey", -1), 0);
}

TEST_F(AppReviewTest, ReviewComponentThatIsNoReviewPromptIsASetupError) {
    TestApp app;
    app.Rt().Registry().Add<CAppReview>();
    // CAppReview is a registered component but not a review prompt, so the error comes from what
    // the field refers to, not from an unknown type.
    EXPECT_THROW(LoadReview(app, "CAppReview"), CSetupError);
}

TEST_F(AppReviewTest, ShiftOAndPAsksOnlyWithAKeyboardAttached) {
    struct Case {
        const char* name;
        bool keyboard;
        bool hold_o;
        int asked;
    };
    // The last two cases each take away one condition of the first, so a failure points at the
    // condition that was ignored.
    for (const Case& c : {Case{"all keys", true, true, 1}, Case{"no keyboard", false, true, 0},
                          Case{"without O", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        // A new app for each case, so the key stored by the first case cannot be what keeps the
        // later counts at 0.
        TestApp app;
        LoadReview(app);
        app.Rt().GetInput().SetKeyboardAttached(c.keyboard);
        app.Script().HoldKey(2, 10, Key::LeftShift);
        if (c.hold_o) {
            app.Script().HoldKey(2, 10, Key::O);
        }
        // P goes down at frame 4, inside the span from 2 to 10 in which Shift and O are held, so
        // the full combination exists only while P is down.
        app.Script().HoldKey(4, 5, Key::P);
        app.RunFrames(10);
        EXPECT_EQ(Prompt(app)->asked, c.asked);
    }
}

}  // namespace
