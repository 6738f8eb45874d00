// The five channels of CUIAnimations: each reaches its target on the expected frame and calls its
// end callback once; replacing and stopping; callbacks chained, replaced and reset; the counter;
// set-up errors; paused time and a speed of zero.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "interface/UIAnimations.h"
#include "library/Easing.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/TestApp.h"

using engine::Color;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// Runs the scale, text, fill, colour and alpha animations of one component and checks values and
// end callbacks frame by frame. The fixture builds an element with the widgets they need, points
// the component at them and registers a counting callback for each channel, so a test only has to
// start an animation and step frames. A table covers end values and lengths; later tests cover
// replacement, deactivation, callbacks that change or restart things, stopped time and missing
// targets. The enumerators index the counters, and kChannels, kept last, is their number.
enum Channel { kScale, kText, kFill, kColor, kAlpha, kChannels };

/// One element with every widget, and a CUIAnimations that counts each channel's end callbacks.
class UIAnimationsTest : public ::testing::Test {
public:  // the case table below reads the widgets
    // The options go straight to the app, because the frame length has to be settled before the
    // first frame runs below. The derived fixture uses this to change the clock.
    explicit UIAnimationsTest(const TestAppOptions& options = {}) : app(options) {
        CTime::GetInstance().Zeroize();
        element = app.World().CreateObject("Element");
        rect = element->AddComponent<engine::UiRect>();
        text = element->AddComponent<engine::UiText>();
        image = element->AddComponent<engine::UiImage>();
        group = element->AddComponent<engine::UiCanvasGroup>();
        anim = element->AddComponent<CUIAnimations>();
        anim->m_RectTransform = rect;
        anim->m_Text = text;
        anim->m_Image = image;
        anim->m_CanvasGroup = group;
        // Set replaces what was registered before, so a test that sets its own callback on a
        // channel has to do its own counting there.
        anim->SetOnScaleAnimationFinished([this] { ++finished[kScale]; });
        anim->SetOnTextAnimationFinished([this] { ++finished[kText]; });
        anim->SetOnFillAnimationFinished([this] { ++finished[kFill]; });
        anim->SetOnColorAnimationFinished([this] { ++finished[kColor]; });
        anim->SetOnGroupAlphaAnimationFinished([this] { ++finished[kAlpha]; });
        // Calls below come after a frame, so "the frame of the call" has a frame time.
        app.RunFrames(1);
    }
    float Scale() const { return element->GetTransform().LocalScale().x; }
    bool Running(engine::RoutineHandle h) { return app.Rt().Routines().IsRunning(h); }

    TestApp app;
    engine::SceneObject* element = nullptr;
    engine::UiRect* rect = nullptr;
    engine::UiText* text = nullptr;
    engine::UiImage* image = nullptr;
    engine::UiCanvasGroup* group = nullptr;
    CUIAnimations* anim = nullptr;
    int finished[kChannels] = {};
};

// The table is built before any fixture exists, so its functions hold no objects: start is handed
// the component and read is handed the fixture when the row runs.
struct ChannelCase {
    const char* name;
    std::function<void(CUIAnimations&)> start;
    Channel channel;
    std::function<float(UIAnimationsTest&)> read;
    // Compared exactly, so it must be the end value written at the finish; the last eased value
    // may lie beside it.
    float target;
    int frames;  // frames after the call until the end value and the callback
};

// In the colour rows the green target differs from the other parts, for example 0.5 beside red 1
// and blue 0, so reading green also shows a mix-up of parts.
float ImageGreen(const engine::UiImage& i) {
    return i.ImageColor.y;
}

// With 0.02 s frames, speed s adds 0.02 × s per frame, the first time on the frame of the call;
// the end follows on the frame after t first reaches 1: ceil(1 / (0.02 × s)) frames later.
const ChannelCase kChannelCases[] = {
    {"GroupAlphaFromToLinear", [](CUIAnimations& a) { a.GroupAlphaFromToLinear(1, 0.25F, 3); },
     kAlpha, [](UIAnimationsTest& t) { return t.group->Alpha(); }, 0.25F, 17},
    {"ScaleFromTo", [](CUIAnimations& a) { a.ScaleFromTo(0.5F, 2, 3, Easing::InCubic); }, kScale,
     [](UIAnimationsTest& t) { return t.Scale(); }, 2, 17},
    {"ScaleFromToLinear", [](CUIAnimations& a) { a.ScaleFromToLinear(1, 2, 3); }, kScale,
     [](UIAnimationsTest& t) { return t.Scale(); }, 2, 17},
    {"ScaleFromToElasticOut", [](CUIAnimations& a) { a.ScaleFromToElasticOut(0, 1.5F, 3); }, kScale,
     [](UIAnimationsTest& t) { return t.Scale(); }, 1.5F, 17},
    {"ScaleZeroOneElastic", [](CUIAnimations& a) { a.ScaleZeroOneElastic(); }, kScale,
     [](UIAnimationsTest& t) { return t.Scale(); }, 1, 63},
    // Down in 4 steps of 0.3, then the spring back in 42 steps of 0.024 from the fifth frame.
    {"ScaleDownUpElastic", [](CUIAnimations& a) { a.ScaleDownUpElastic(0.5F); }, kScale,
     [](UIAnimationsTest& t) { return t.Scale(); }, 1, 46},
    {"AnimateCounterText", [](CUIAnimations& a) { a.AnimateCounterText(0, 1000); }, kText,
     [](UIAnimationsTest& t) { return std::stof(t.text->Text); }, 1000, 34},
    {"FillImageZeroOne", [](CUIAnimations& a) { a.FillImageZeroOne(); }, kFill,
     [](UIAnimationsTest& t) { return t.image->FillAmount(); }, 1, 34},
    {"FillImageElastic", [](CUIAnimations& a) { a.FillImageElastic(0, 0.5F, 3); }, kFill,
     [](UIAnimationsTest& t) { return t.image->FillAmount(); }, 0.5F, 17},
    {"FillImageOneZero", [](CUIAnimations& a) { a.FillImageOneZero(); }, kFill,
     [](UIAnimationsTest& t) { return t.image->FillAmount(); }, 0, 17},
    {"FillImageInCubicSmall", [](CUIAnimations& a) { a.FillImageInCubicSmall(0.25F, 0.75F, 3); },
     kFill, [](UIAnimationsTest& t) { return t.image->FillAmount(); }, 0.75F, 17},
    {"FillImageFromToLinear", [](CUIAnimations& a) { a.FillImageFromToLinear(0, 0.75F, 3); }, kFill,
     [](UIAnimationsTest& t) { return t.image->FillAmount(); }, 0.75F, 17},
    {"ColorFromToLinear",
     [](CUIAnimations& a) { a.ColorFromToLinear(Color(0, 0, 0, 1), Color(1, 0.5F, 0, 1), 3); },
     kColor, [](UIAnimationsTest& t) { return ImageGreen(*t.image); }, 0.5F, 17},
    {"ColorCurrentToLinear",
     [](CUIAnimations& a) { a.ColorCurrentToLinear(Color(0, 0.25F, 0, 1), 3); }, kColor,
     [](UIAnimationsTest& t) { return ImageGreen(*t.image); }, 0.25F, 17},
};

// The rows run one after another on the same element, so each starts from the widget values the
// previous row left behind.
TEST_F(UIAnimationsTest, EachChannelReachesItsTargetOnTheExpectedFrameAndCallsBackOnce) {
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(c.name);
        c.start(*anim);
        // Stops one frame short to show that the callback is not early. At speed 3 a step is 0.06:
        // the call makes the first, 16 frames later t is 1.02, and frame 17 brings the end value
        // and the callback.
        app.RunFrames(c.frames - 1);
        EXPECT_EQ(finished[c.channel], 0);
        app.RunFrames(1);
        EXPECT_EQ(c.read(*this), c.target);
        EXPECT_EQ(finished[c.channel], 1);
        app.RunFrames(5);
        EXPECT_EQ(finished[c.channel], 1);
        // Several rows share a channel, so its count has to return to zero before the next one.
        finished[c.channel] = 0;
    }
}

// 0.02 s has no exact binary form, while 1/16 s has. Comparing eased values with EXPECT_EQ needs
// the latter.
class UIAnimationsExactTest : public UIAnimationsTest {
protected:
    // 1/16 s frames: progress sums are exact.
    UIAnimationsExactTest()
        : UIAnimationsTest(TestAppOptions{.clock = {.fixed_step_sec = 0.0625F}}) {}
};

TEST_F(UIAnimationsExactTest, TheLastEasedValueMayOvershootAndTheEndValueFollowsAFrameLater) {
    // Speed 3 adds 0.1875 a frame: t is 0.1875 after the call, 1.125 after five frames.
    anim->ScaleFromToLinear(1, 3, 3);
    // 1 + 2 × 0.1875 = 1.375. The first step is made inside the call, before any further frame
    // runs.
    EXPECT_EQ(Scale(), 1.375F);
    app.RunFrames(5);
    // 1 + 2 × 1.125 = 3.25. Progress is not clamped to 1, so even a linear change passes its
    // target for a frame.
    EXPECT_EQ(Scale(), 3.25F);
    EXPECT_EQ(finished[kScale], 0);
    app.RunFrames(1);
    // The finish writes the target as given, which removes the overshoot.
    EXPECT_EQ(Scale(), 3.0F);
    EXPECT_EQ(finished[kScale], 1);
}

TEST_F(UIAnimationsTest, TheCounterShowsWholeNumbersAndEndsOnTheExactTarget) {
    anim->AnimateCounterText(0, 1000);
    long last = 0;
    // The text is read before the frame is stepped, so the first look is at what the call itself
    // wrote. The digit check comes first to keep stol from seeing anything but a whole number.
    for (int i = 0; i < 33; ++i) {
        ASSERT_EQ(text->Text.find_first_not_of("0123456789"), std::string::npos) << text->Text;
        const long shown = std::stol(text->Text);
        EXPECT_GE(shown, last);
        last = shown;
        app.RunFrames(1);
    }
    EXPECT_NE(text->Text, "1000");  // still counting: t is a little above 1
    app.RunFrames(1);               // 34 frames, about 0.67 s
    EXPECT_EQ(text->Text, "1000");
    EXPECT_EQ(finished[kText], 1);
    EXPECT_EQ(anim->CounterTextVal, 0);  // only the one-value form records its target

    // The two-value form also counts downwards and through zero to a negative target.
    anim->AnimateCounterText(5, -3);
    app.RunFrames(40);
    EXPECT_EQ(text->Text, "-3");
}

TEST_F(UIAnimationsTest, CountingToTheRecordedTargetAgainDoesNothing) {
    anim->AnimateCounterText(100);
    EXPECT_EQ(anim->CounterTextVal, 100);
    // The handle tells one run from another: if it is unchanged after the second call, the count
    // was neither stopped nor started again.
    const engine::RoutineHandle first = anim->TextRoutine;
    app.RunFrames(5);
    anim->AnimateCounterText(100);
    EXPECT_EQ(anim->TextRoutine, first);
    app.RunFrames(40);
    EXPECT_EQ(text->Text, "100");
    EXPECT_EQ(finished[kText], 1);

    // A new target counts on from the previous target, not from the number on screen.
    anim->AnimateCounterText(50);
    app.RunFrames(5);
    anim->AnimateCounterText(200);
    EXPECT_EQ(text->Text, "50");
    EXPECT_EQ(anim->CounterTextVal, 200);
    app.RunFrames(40);
    EXPECT_EQ(text->Text, "200");
    // Two and not three: the count to 50 was replaced after five frames, so its callback never
    // came.
    EXPECT_EQ(finished[kText], 2);
}

TEST_F(UIAnimationsTest, StartingOnABusyChannelStopsTheRunningAnimationWithoutItsCallback) {
    anim->ScaleZeroOneElastic();
    app.RunFrames(10);
    anim->ScaleFromToLinear(1, 2, 3);
    // The length counts from the replacing call, 17 frames at speed 3; the ten frames of the first
    // animation do not shorten it.
    app.RunFrames(16);
    EXPECT_EQ(finished[kScale], 0);
    app.RunFrames(1);
    EXPECT_EQ(finished[kScale], 1);
    EXPECT_EQ(Scale(), 2.0F);
    // This makes 87 frames since the first call, which would have needed 63.
    app.RunFrames(60);  // the elastic one would have ended by now
    EXPECT_EQ(finished[kScale], 1);
}

TEST_F(UIAnimationsTest, ChannelsRunIndependently) {
    anim->ScaleFromToLinear(0, 1, 3);
    // Half the speed of the other two means 0.03 a frame and 34 frames in all, so alpha is still
    // running when they end.
    anim->GroupAlphaFromToLinear(0, 1, 1.5F);
    anim->FillImageFromToLinear(1, 0, 3);
    app.RunFrames(17);
    EXPECT_EQ(finished[kScale], 1);
    EXPECT_EQ(finished[kFill], 1);
    EXPECT_EQ(finished[kAlpha], 0);
    EXPECT_TRUE(Running(anim->GroupAlphaRoutine));
    app.RunFrames(17);
    EXPECT_EQ(finished[kAlpha], 1);
}

TEST_F(UIAnimationsTest, DeactivationStopsEveryChannelWithoutCallbacksOrRestoring) {
    anim->ScaleFromToLinear(0, 1, 3);
    anim->FillImageOneZero();
    app.RunFrames(5);
    // The value five frames in is the one to hold. Each animation needs 17 frames, so the 30 after
    // reactivation would show one that had resumed.
    const float scale = Scale();
    element->SetActive(false);
    element->SetActive(true);
    app.RunFrames(30);
    EXPECT_EQ(Scale(), scale);
    EXPECT_EQ(finished[kScale] + finished[kFill], 0);
}

TEST_F(UIAnimationsTest, ATargetDestroyedMidwayEndsItsAnimationQuietly) {
    engine::SceneObject* bar = app.World().CreateObject("Bar");
    // The image sits on another object, so destroying that object leaves the component alive and
    // the animation has to notice the loss itself. The 43 frames run here exceed the 34 a full
    // fill takes.
    anim->m_Image = bar->AddComponent<engine::UiImage>();
    anim->FillImageZeroOne();
    app.RunFrames(3);
    bar->Destroy();
    app.RunFrames(40);
    EXPECT_EQ(finished[kFill], 0);
    EXPECT_FALSE(Running(anim->FillAmountRoutine));
}

TEST_F(UIAnimationsTest, FillImageOneZeroStartsSlowlyAndEmptiesInAboutAThirdOfASecond) {
    image->SetFillAmount(1.0F);
    anim->FillImageOneZero();
    EXPECT_GT(image->FillAmount(), 0.99F);
    // Counting the step made in the call, this is the ninth of 17 steps.
    app.RunFrames(8);  // past the middle of the time: still more than half full
    EXPECT_GT(image->FillAmount(), 0.5F);
    app.RunFrames(8);
    EXPECT_LT(image->FillAmount(), 0.01F);
    app.RunFrames(1);
    EXPECT_EQ(image->FillAmount(), 0.0F);
    EXPECT_EQ(finished[kFill], 1);
}

TEST_F(UIAnimationsTest, ScaleDownUpElasticDipsToTheGivenScaleAndSpringsBackPastOne) {
    anim->ScaleDownUpElastic(0.5F);
    float lowest = Scale();
    float highest = Scale();
    for (int i = 0; i < 46; ++i) {
        app.RunFrames(1);
        // The extremes are sampled after each frame because the dip and the overshoot both lie
        // between the start and end values of 1, where a check at the end would miss them.
        lowest = std::min(lowest, Scale());
        highest = std::max(highest, Scale());
    }
    // The way down ends with t at 1.2, where the curve has passed its end: a dip below 0.5.
    EXPECT_NEAR(lowest, 0.5F + 0.5F * Easing::OutCubicSmall(-0.2F), 1e-4F);
    EXPECT_GT(highest, 1.05F);
    EXPECT_EQ(Scale(), 1.0F);
    // The two halves count as one animation: the turn at the bottom makes no callback.
    EXPECT_EQ(finished[kScale], 1);
}

TEST_F(UIAnimationsTest, CallbacksChainReplaceResetAndStayRegisteredAfterFiring) {
    std::vector<std::string> calls;
    anim->SetOnFillAnimationFinished([&] { calls.push_back("a"); });
    anim->AddOnFillAnimationFinished([&] { calls.push_back("b"); });
    anim->FillImageFromToLinear(0, 1, 3);
    app.RunFrames(17);
    // Nothing is registered again before this run, so the second "a", "b" pair comes from
    // callbacks that outlived their first firing.
    anim->FillImageFromToLinear(1, 0, 3);
    app.RunFrames(17);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));

    // Set drops the whole chain at once, both "a" and "b", not just the last callback added.
    anim->SetOnFillAnimationFinished([&] { calls.push_back("c"); });
    anim->FillImageFromToLinear(0, 1, 3);
    app.RunFrames(17);
    // After the reset the animation still runs its 17 frames but calls nobody, so the list ends
    // with a single "c".
    anim->ResetOnFillAnimationFinished();
    anim->FillImageFromToLinear(0, 1, 3);
    app.RunFrames(17);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
}

TEST_F(UIAnimationsTest, AnEndCallbackMayStartTheNextAnimationOnItsOwnChannel) {
    anim->SetOnScaleAnimationFinished([this] {
        // This replaces the fixture's callback and so counts for itself. Starting only on the
        // first call keeps the two animations from following each other for ever.
        if (++finished[kScale] == 1) {
            anim->ScaleFromToLinear(2, 1, 3);
        }
    });
    anim->ScaleFromToLinear(1, 2, 3);
    app.RunFrames(17);
    EXPECT_EQ(finished[kScale], 1);
    // The new animation was started from inside the old one's callback. If the old one cleared
    // ScaleRoutine after calling back, the new handle would be lost.
    EXPECT_TRUE(Running(anim->ScaleRoutine));
    app.RunFrames(17);
    EXPECT_EQ(finished[kScale], 2);
    EXPECT_EQ(Scale(), 1.0F);
}

TEST_F(UIAnimationsTest, PausedTimeOrASpeedOfZeroHoldsAnAnimationUntilReplaced) {
    // A speed of 0 adds nothing to the progress, so the animation neither moves nor ends, yet
    // keeps its channel occupied.
    anim->ScaleFromToLinear(1, 2, 0);
    app.RunFrames(200);
    EXPECT_EQ(Scale(), 1.0F);
    EXPECT_TRUE(Running(anim->ScaleRoutine));

    app.Rt().GetClock().SetTimeScale(0.0F);
    // One frame has to pass at time scale 0 before the fill starts. Otherwise the step made in the
    // call would still use the last frame's 0.02 s, and the fill would not stay at exactly 0.
    app.RunFrames(1);
    anim->FillImageFromToLinear(0, 1, 3);
    app.RunFrames(100);
    EXPECT_EQ(image->FillAmount(), 0.0F);
    app.Rt().GetClock().SetTimeScale(1.0F);
    app.RunFrames(18);  // the first frame back still had no frame time
    EXPECT_EQ(finished[kFill], 1);
    EXPECT_EQ(finished[kScale], 0);
}

TEST(UIAnimationsSetupTest, AMissingTargetIsASetupErrorAndLeavesTheChannelAlone) {
    TestApp app;
    CTime::GetInstance().Zeroize();
    auto* anim = app.World().CreateObject("Empty")->AddComponent<CUIAnimations>();
    // The component has no targets yet, so each of these calls has to fail on the widget its
    // channel needs.
    const std::function<void(CUIAnimations&)> kOps[] = {
        [](CUIAnimations& a) { a.GroupAlphaFromToLinear(0, 1, 1); },
        [](CUIAnimations& a) { a.ScaleFromTo(0, 1, 1, Easing::InCubic); },
        [](CUIAnimations& a) { a.ScaleFromToLinear(0, 1, 1); },
        [](CUIAnimations& a) { a.ScaleFromToElasticOut(0, 1, 1); },
        [](CUIAnimations& a) { a.ScaleDownUpElastic(0.5F); },
        [](CUIAnimations& a) { a.ScaleZeroOneElastic(); },
        [](CUIAnimations& a) { a.AnimateCounterText(5); },
        [](CUIAnimations& a) { a.AnimateCounterText(0, 5); },
        [](CUIAnimations& a) { a.FillImageZeroOne(); },
        [](CUIAnimations& a) { a.FillImageElastic(0, 1, 1); },
        [](CUIAnimations& a) { a.FillImageOneZero(); },
        [](CUIAnimations& a) { a.FillImageInCubicSmall(0, 1, 1); },
        [](CUIAnimations& a) { a.FillImageFromToLinear(0, 1, 1); },
        [](CUIAnimations& a) { a.ColorCurrentToLinear(Color(1), 1); },
        [](CUIAnimations& a) { a.ColorFromToLinear(Color(0), Color(1), 1); },
    };
    for (const auto& op : kOps) {
        EXPECT_THROW(op(*anim), CSetupError);
    }
    // The one-value counter must throw before it records its target. A recorded 5 would turn a
    // later count to 5 into a call that does nothing.
    EXPECT_EQ(anim->CounterTextVal, 0);
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);

    // An easing function is required; without one nothing changes.
    anim->m_RectTransform = anim->Object().AddComponent<engine::UiRect>();
    anim->ScaleFromToLinear(0, 1, 1);
    // A running animation is needed here to show that the missing function is found before the
    // channel is stopped: same handle, still running.
    const engine::RoutineHandle running = anim->ScaleRoutine;
    EXPECT_THROW(anim->ScaleFromTo(0, 1, 1, EasingFunction{}), CNotSupportedError);
    EXPECT_EQ(anim->ScaleRoutine, running);
    EXPECT_TRUE(app.Rt().Routines().IsRunning(running));
}

TEST(UIAnimationsSetupTest, TargetsLoadFromASceneFile) {
    TestApp app;
    // Only the component types named in the scene are registered. The image and canvas group need
    // no entry, since those two fields are null.
    app.Rt().Registry().Add<engine::UiRect>();
    app.Rt().Registry().Add<engine::UiText>();
    app.Rt().Registry().Add<CUIAnimations>();
    app.LoadScene(R"({"objects": [{"name": "Coins", "components": [
        {"type": "UiRect"}, {"type": "UiText"},
        {"type": "CUIAnimations", "fields": {"m_RectTransform": "Coins", "m_Text": "Coins",
                                             "m_Image": null, "m_CanvasGroup": null}}]}]})");
    const engine::SceneObject* coins = app.World().FindObject("Coins");
    const auto* anim = coins->GetComponent<CUIAnimations>();
    // Both fields give the same object path, "Coins"; the type of each field decides which
    // component of that object it refers to.
    EXPECT_EQ(anim->m_Text.Get(), coins->GetComponent<engine::UiText>());
    EXPECT_EQ(anim->m_RectTransform.Get(), coins->GetComponent<engine::UiRect>());
    EXPECT_EQ(anim->m_Image.Get(), nullptr);
}

TEST(OnUIAnimationFinishedDelegateTest, HoldsChainsAndCopiesThemBeforeCalling) {
    std::vector<int> calls;
    OnUIAnimationFinishedDelegate d;
    EXPECT_FALSE(d.IsSet());
    d = OnUIAnimationFinishedDelegate([&] { calls.push_back(1); });
    OnUIAnimationFinishedDelegate more([&] { calls.push_back(2); });
    more.Add([&] { calls.push_back(3); });
    // Adding a delegate appends its whole chain: one callback here plus two from the other makes
    // three, called in the order in which they were added.
    d.Add(more);
    EXPECT_EQ(d.Count(), 3U);
    d.Add(std::function<void()>{});  // an empty callback adds nothing
    EXPECT_EQ(d.Count(), 3U);
    d.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    // A callback that clears its own slot does not cut the call short.
    OnUIAnimationFinishedDelegate self;
    // The callback captures the delegate by reference and so clears the very one being invoked.
    // Invoke has to work on a copy of the chain, or the reset would destroy the list, and this
    // function with it, during the call.
    self = OnUIAnimationFinishedDelegate([&] {
        self.Reset();
        calls.push_back(4);
    });
    self.Add([&] { calls.push_back(5); });
    self.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5}));
    // The copy protects only the running call. The reset itself lasts, so the delegate is empty
    // afterwards.
    EXPECT_FALSE(self.IsSet());
}

}  // namespace
