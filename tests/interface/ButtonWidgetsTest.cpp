// The button widgets and the set-up errors of the widgets that need a reference: a road
// button's click callbacks, a late-bound button, objects switched together, and a table of
// scenes that leave a required reference unset.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "interface/ButtonAddListenerInstance.h"
#include "interface/ObjectGUI.h"
#include "library/FrameworkErrors.h"
#include "support/SetupError.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

// The scene's inactive template is the source of the button: after two frames the chest's
// CObjectGUI holds an active button of its own, and one press has to reach two separate listeners
// before the button turns itself off.
TEST(ButtonWidgetTest, AnObjectButtonRunsItsCallbacksThenGoes) {
    TestApp app;
    app.RegisterAllComponents();
    // The template must stay inactive and carry a CObjectButtonAttacher, or CObjectGUI fails the
    // load with the set-up error listed in the table below. The canvas rect is anchored from 0 to
    // 1 with zero extra size, so it fills its parent.
    app.LoadScene(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "UiRect", "fields": {
          "AnchorLowerLeft": [0, 0], "AnchorUpperRight": [1, 1], "Size": [0, 0]}}],
       "children": [{"name": "Template", "active": false, "components": [{"type": "UiRect"},
          {"type": "UiButton"}, {"type": "CObjectButtonAttacher"}]}]},
      {"name": "Chest", "components": [{"type": "CObjectGUI", "fields": {
          "ButtonTemplate": "Canvas/Template", "Canvas": "Canvas", "SceneAction": "Open"}}]}]})");
    int opened = 0;
    auto* chest = app.World().FindObject("Chest")->GetComponent<CObjectGUI>();
    // The name here has to equal the scene's SceneAction, since the press finds the function by
    // that name. It is bound with the chest's component as owner, before the first frame runs.
    engine::UiButton::BindAction("Open", chest, [&opened] { ++opened; });
    app.RunFrames(2);
    CObjectButtonAttacher* button = chest->Button.Get();
    ASSERT_NE(button, nullptr);
    // The link runs both ways: the chest holds the button, and the button points back at the
    // chest's scene object.
    EXPECT_EQ(button->Target.Get(), &chest->Object());
    // The chest is straight ahead: its button sits mid-screen.
    const engine::Vec2 middle = button->Rect->CanvasPosition();
    // The canvas is 1080 by 1920, so its middle is (540, 960); half a unit of slack absorbs
    // rounding in the projection.
    EXPECT_NEAR(middle.x, 540.0F, 0.5F);
    EXPECT_NEAR(middle.y, 960.0F, 0.5F);
    int clicked = 0;
    button->Clicked.Connect(*chest, [&clicked] { ++clicked; });
    // A single press drives both routes, the Clicked connection and the action bound by name, and
    // each must run exactly once. The counters are checked after the press because both routes run
    // inside the call, with no frame in between.
    EXPECT_TRUE(button->Button->Press());
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(button->Object().ActiveSelf());
}

// The widget looks for its target again as frames pass, so the three frames here stand for three
// states: no object, an object without the operation, and both.
TEST(ButtonWidgetTest, ALateButtonRunsNothingUntilItsTargetAndOperationExist) {
    TestApp app;
    app.RegisterAllComponents();
    // TargetPath names an object that is not in the scene, and the load still succeeds. An absent
    // target is something to wait for, unlike an empty MethodName, which is a set-up error.
    app.LoadScene(R"({"objects": [{"name": "Button", "components": [{"type": "UiRect"},
        {"type": "UiButton", "fields": {"Action": "Early"}},
        {"type": "CButtonAddListenerInstance", "fields": {"TargetPath": "Shop",
          "MethodName": "OpenShop"}}]}]})");
    auto* late = app.World().FindObject("Button")->GetComponent<CButtonAddListenerInstance>();
    app.RunFrames(1);
    // The action written in the scene is cleared, so that a press before binding cannot run
    // "Early".
    EXPECT_EQ(late->Button->Action, "");
    engine::SceneObject* shop = app.World().CreateObject("Shop");
    app.RunFrames(1);
    EXPECT_FALSE(late->IsBound);  // the object is there, its operation not yet
    int opened = 0;
    // An action needs a component as its owner, and the new Shop object has none to offer, so a
    // plain UiRect is added to serve as one.
    engine::UiButton::BindAction("OpenShop", shop->AddComponent<engine::UiRect>(),
                                 [&opened] { ++opened; });
    app.RunFrames(1);
    // One frame after the operation appears is enough for the widget to bind; nothing has to
    // notify it.
    EXPECT_TRUE(late->IsBound);
    EXPECT_TRUE(late->Button->Press());
    EXPECT_EQ(opened, 1);
}

// The switch sits inside one of the objects it lists, Panel, so it goes on and off with its own
// parent and has to carry Other along.
TEST(ButtonWidgetTest, ObjectsSwitchOnAndOffTogether) {
    TestApp app;
    app.RegisterAllComponents();
    app.LoadScene(R"({"objects": [{"name": "Panel", "children": [{"name": "Switch",
        "components": [{"type": "CEnableDisableTogether", "fields": {
          "Objects": ["Other", "Panel"]}}]}]}, {"name": "Other", "active": false}]})");
    engine::SceneObject* other = app.World().FindObject("Other");
    engine::SceneObject* panel = app.World().FindObject("Panel");
    // Other was saved inactive, so it is the switch becoming active during the load that turned it
    // on; no frame has run yet.
    EXPECT_TRUE(other->ActiveSelf());
    // Switching the parent off also disables the switch inside it, and that carries over to Other
    // within the same call.
    panel->SetActive(false);
    EXPECT_FALSE(other->ActiveSelf());
    panel->SetActive(true);  // the panel holds the switch: it is left alone
    EXPECT_TRUE(other->ActiveSelf());
}

TEST(WidgetSetupErrorTest, AMissingRequiredReferenceFailsTheLoadNamingTheObject) {
    // One faulty scene and the complete text of the error it must give. Object path, scene name
    // and punctuation are all compared, so rewording an error means changing its row.
    struct Case {
        const char* scene;
        const char* message;
    };
    // Where a widget needs several references, a row fills in the earlier ones to reach the later
    // check: CShowcasedScrollview is given Content so that ShowcaseImage is the one reported. The
    // order of checks is therefore fixed too. The 'T/Plain' row also lacks TabButtonTemplate, yet
    // the view is named, so views are checked before the template.
    const Case cases[] = {
        {R"({"objects": [{"name": "B", "components": [{"type": "CRoadButton"}]}]})",
         "CRoadButton on 'B' (scene 'Menu'): needs a UiButton on the same object"},
        {R"({"objects": [{"name": "V", "components": [{"type": "CScrollView"}]}]})",
         "CScrollView on 'V' (scene 'Menu'): Content is not set"},
        {R"({"objects": [{"name": "V", "components": [{"type": "CShowcasedScrollview",
            "fields": {"Content": "V"}}]}]})",
         "CShowcasedScrollview on 'V' (scene 'Menu'): ShowcaseImage is not set"},
        {R"({"objects": [{"name": "T", "components": [{"type": "CTabbedScrollView",
            "fields": {"Container": "T"}}], "children": [{"name": "Plain"}]}]})",
         "CTabbedScrollView on 'T' (scene 'Menu'): view 'T/Plain' has no CShowcasedScrollview"},
        {R"({"objects": [{"name": "T", "components": [{"type": "CTabbedScrollView",
            "fields": {"Container": "T/Views", "TabBar": "T"}}], "children": [{"name": "Views",
            "children": [{"name": "A", "components": [{"type": "UiImage"},
              {"type": "CShowcasedScrollview", "fields": {"Content": "T/Views/A",
                "ShowcaseImage": "T/Views/A"}}]},
              {"name": "B", "components": [{"type": "UiImage"},
              {"type": "CShowcasedScrollview", "fields": {"Content": "T/Views/B",
                "ShowcaseImage": "T/Views/B"}}]}]}]}]})",
         "CTabbedScrollView on 'T' (scene 'Menu'): TabButtonTemplate is not set"},
        {R"({"objects": [{"name": "H", "components": [{"type": "CHealthBarUI"}]}]})",
         "CHealthBarUI on 'H' (scene 'Menu'): FillImage is not set"},
        {R"({"objects": [{"name": "H", "components": [{"type": "CHealthUI"}]}]})",
         "CHealthUI on 'H' (scene 'Menu'): HealthText is not set"},
        {R"({"objects": [{"name": "H", "components": [{"type": "CHealthVersusPanelController",
            "fields": {"Panel": "H"}}]}]})",
         "CHealthVersusPanelController on 'H' (scene 'Menu'): LeftHealthBar is not set"},
        {R"({"objects": [{"name": "F", "components": [{"type": "UiRect"},
            {"type": "CTextFitter"}]}]})",
         "CTextFitter on 'F' (scene 'Menu'): needs a UiText on the same object"},
        {R"({"objects": [{"name": "S", "components": [{"type": "CSquareAspectFit"}]}]})",
         "CSquareAspectFit on 'S' (scene 'Menu'): needs a UiRect on the same object"},
        {R"({"objects": [{"name": "G", "components": [{"type": "CObjectGUI",
            "fields": {"ButtonTemplate": "G", "Canvas": "G"}}]}]})",
         "CObjectGUI on 'G' (scene 'Menu'): ButtonTemplate 'G' must be an inactive object with "
         "a CObjectButtonAttacher"},
        {R"({"objects": [{"name": "A", "components": [{"type": "UiRect"}, {"type": "UiButton"},
            {"type": "CObjectButtonAttacher"}]}]})",
         "CObjectButtonAttacher on 'A' (scene 'Menu'): Target is not set"},
        {R"({"objects": [{"name": "L", "components": [{"type": "UiButton"},
            {"type": "CButtonAddListenerInstance", "fields": {"TargetPath": "X"}}]}]})",
         "CButtonAddListenerInstance on 'L' (scene 'Menu'): MethodName is not set"},
    };
    // Every row gets a new app, so a load that failed leaves nothing behind for the next one. The
    // expectation does not abort the loop, so one wrong message does not hide the others.
    for (const Case& c : cases) {
        TestApp app;
        app.RegisterAllComponents();
        // The last argument is the scene name that appears in the messages as 'Menu'; the file
        // name does not show up in them.
        EXPECT_EQ(testing_support::SetupErrorOf(app, c.scene, "menu.json", "Menu"), c.message);
    }
}

}  // namespace
