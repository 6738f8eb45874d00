// The tutorial hands refuse a scene that lacks what they need when it loads, naming the object
// and the missing piece.

#include <gtest/gtest.h>

#include <string>

#include "library/FrameworkErrors.h"
#include "support/SetupError.h"
#include "support/TestApp.h"

namespace touch_tutorial_setup_test {
namespace {

// Loads one broken scene for each row of a table and expects a setup error that contains the row's
// message. The scenes share one shape, a hand with a child under a canvas, and differ only in the
// hand's component list, so a failure points at that list. Messages are matched as part of the
// error, so a row can give just the words that matter to it.
TEST(TouchTutorialSetupTest, MissingReferencesAreSetUpErrorsAtSceneLoad) {
    const struct Case {
        const char* components;  // of the object "Canvas/Hand", which has a child "Point"
        const char* message;
    } cases[] = {
        {R"({"type": "CTouchDragUI"})",
         "CTouchDragUI on 'Canvas/Hand': TouchDragTransform is not set"},
        {R"({"type": "UiRect"}, {"type": "CTouchDragUI", "fields": {"TapAndHold": true}})",
         "TapAndHold needs GrowTransform and FillImage"},
        {R"({"type": "UiRect"}, {"type": "CTouchDragUI", "fields": {"DragParticleEffect": true}})",
         "DragParticleEffect needs DragParticles"},
        {R"({"type": "CTouchGestureUI"})", "CTouchGestureUI on 'Canvas/Hand': TouchTransform"},
        {R"({"type": "UiRect"}, {"type": "CTouchGestureUI", "fields": {
            "TouchTransform": "Canvas/Hand", "GestureActions": [{"ActionType": 65}]}})",
         "step 0 holds but HoldFill or HoldDilate is not set"},
        {R"({"type": "CTouchGrabIndicator", "fields": {"TouchGrabUI": "Canvas/Hand/Point"}})",
         "CTouchGrabIndicator on 'Canvas/Hand': FistImage, HandImage"},
        {R"({"type": "CTutorialIndicator"})",
         "CTutorialIndicator on 'Canvas/Hand': needs three children"},
        {R"({"type": "CTouchDragIndicator"})",
         "CTouchDragIndicator on 'Canvas/Hand': HandParticleSystem is not set"},
        {R"({"type": "CInputIndicatorController", "fields": {"HandIndicator": "Canvas/Hand/Point",
            "WayPoints": ["Canvas/Hand/Point"]}})",
         "CInputIndicatorController on 'Canvas/Hand': needs at least two WayPoints"},
        {R"({"type": "CHandIndicator"})", "CHandIndicator on 'Canvas/Hand': no UiParticleEmitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Each row gets a new app, so nothing from one failed load can reach the next.
        testing_support::TestApp app;
        app.RegisterAllComponents();
        // The row's text lands between the brackets of the component array, so a row may list
        // several components separated by commas.
        const std::string scene =
            std::string(R"({"objects": [{"name": "Canvas", "children": [{"name": "Hand",
              "components": [)") +
            c.components +
            R"(], "children": [{"name": "Point", "components": [{"type": "UiRect"}]}]}]}]})";
        const std::string error = testing_support::SetupErrorOf(app, scene, "broken.json");
        // On a mismatch the full error is printed next to the component list from SCOPED_TRACE,
        // which is enough to tell the rows apart.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace touch_tutorial_setup_test
