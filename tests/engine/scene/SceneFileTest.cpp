// Scene files: every field kind, references by path and to templates, clones, the debug dump,
// templates built in place and what their entries override, and the clear errors of broken files.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TestComponents.h"
#include "engine/scene/World.h"
#include "support/TestApp.h"

using scene_test::EMood;
using scene_test::Recorder;
using scene_test::Settings;
using testing_support::TestApp;

namespace {

// Loads scene files given as text into a TestApp's world and checks the objects, fields,
// references and error messages that come out. The Settings and Recorder components are the
// material: Settings binds many kinds of field, while Recorder writes its label and hook name to a
// shared journal. SceneFileTest empties the journal and registers the components before each test,
// and some tests empty it again after loading to see later hooks alone. Successful loads are
// checked through the world or the dump, failing ones through the LoadResult of LoadSceneFromText.
// TemplateOverrideTest adds two nested templates to the same fixture.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level", "tag": "Level", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Settings", "fields": {
       "Flag": true, "Count": -7, "Big": 9000000000, "Speed": 0.1, "Precise": 0.125,
       "Text": "hello", "MaybeText": null, "Token": "tok-123", "Size": [4, 5], "Offset": [1, 0, -1],
       "Tint": [1, 0.5, 0.25, 1], "Turn": [0, 45, 0], "Mood": "Angry",
       "Target": "Level/Marker", "Listener": "Outside",
       "Numbers": [3, 1, 2],
       "Waypoints": [{"Target": "Level/Marker", "Weight": 2}, {"Target": "Outside"}]}}],
   "children": [{"name": "Marker", "tag": "WayPoint",
                 "components": [{"type": "Recorder", "fields": {"Label": "M"}}]}]},
  {"name": "Outside", "components": [{"type": "Recorder", "fields": {"Label": "O"}}]}
]})";

// googletest builds a new fixture object for each test, so each gets its own app and world; the
// journal lies outside the app and does not start afresh with it.
class SceneFileTest : public ::testing::Test {
protected:
    // Without the clear, hook entries of an earlier test in the same process would break the exact
    // journal comparisons. Registration has to come before any load, because a scene file names
    // its components by type and an unregistered type fails the load.
    void SetUp() override {
        scene_test::Journal().clear();
        scene_test::RegisterAll(app.Rt().Registry());
    }
    TestApp app;
};

// Each check mirrors one key of kLevel, whose values differ enough that a field bound to the wrong
// key would show up.
TEST_F(SceneFileTest, LoadsEveryFieldKindAndResolvesReferences) {
    app.LoadScene(kLevel);
    engine::SceneObject* level = app.World().FindObject("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Tag(), "Level");
    EXPECT_EQ(level->Layer(), 3);
    EXPECT_EQ(level->GetTransform().Position(), engine::Vec3(1, 2, 3));
    // The rotation goes from degrees in the file to a stored rotation and back to Euler angles, so
    // it is compared with a tolerance and not for equality.
    EXPECT_NEAR(level->GetTransform().EulerAngles().y, 90.0F, 1e-4F);

    const Settings& s = *level->GetComponent<Settings>();
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(s.Count, -7);
    // 9000000000 is above 2^32 (4294967296), so the check fails if the number passes through 32
    // bits on its way in.
    EXPECT_EQ(s.Big, 9000000000LL);
    // 0.1 has no exact binary form, so this equality needs the file's value to end up as the
    // nearest float. The 0.125 below is 2^-3, which is exact.
    EXPECT_EQ(s.Speed, 0.1F);
    EXPECT_EQ(s.Precise, 0.125);
    EXPECT_EQ(s.Text, "hello");
    // An explicit null in the file leaves the optional empty, which is different from holding an
    // empty string.
    EXPECT_FALSE(s.MaybeText.has_value());
    EXPECT_EQ(s.Token.Reveal(), "tok-123");
    EXPECT_EQ(s.Size, engine::Vec2(4, 5));
    EXPECT_EQ(s.Tint, engine::Color(1, 0.5F, 0.25F, 1));
    // Turn is written as Euler degrees but held as a quaternion, hence the conversion back before
    // comparing.
    EXPECT_NEAR(engine::EulerDegFromQuat(s.Turn).y, 45.0F, 1e-4F);
    EXPECT_EQ(s.Mood, EMood::Angry);
    EXPECT_EQ(s.Target.Get(), app.World().FindObject("Level/Marker"));
    // One path form serves both kinds of reference: "Outside" names an object, and Listener
    // receives the Recorder on it. "Outside" also stands after "Level" in the file, so the path
    // can only be resolved once the later object has been built.
    EXPECT_EQ(s.Listener.Get(), app.World().FindObject("Outside")->GetComponent<Recorder>());
    EXPECT_EQ(s.Numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(s.Waypoints.size(), 2U);
    EXPECT_EQ(s.Waypoints[0].Target.Get(), app.World().FindObject("Level/Marker"));
    EXPECT_EQ(s.Waypoints[0].Weight, 2.0F);
    EXPECT_EQ(s.Waypoints[1].Weight, 1.0F);  // default kept
    // The tag sits on a child, so the lookup by tag has to search below the scene roots.
    EXPECT_EQ(app.World().FindWithTag("WayPoint"), app.World().FindObject("Level/Marker"));
}

// Compares a dump with the dump of the scene loaded from it, not with kLevel, because a dump may
// spell values differently or write out defaults. Equality means that the loader accepts what the
// dump writes and loses none of it.
TEST_F(SceneFileTest, DumpReadsBackToTheSameScene) {
    app.LoadScene(kLevel);
    const nlohmann::json first = engine::DumpScene(app.World().CurrentScene());
    app.LoadScene(first.dump(), "dump.json");
    const nlohmann::json second = engine::DumpScene(app.World().CurrentScene());
    // The token does not upset this comparison: the second load reads the placeholder as its text,
    // and the second dump hides that in turn.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["objects"][0]["components"][0]["fields"]["Mood"], "Angry");
    EXPECT_EQ(first["objects"][0]["components"][0]["fields"]["Listener"], "Outside");
    // Secrets never reach the dump.
    EXPECT_EQ(first["objects"][0]["components"][0]["fields"]["Token"], "(hidden)");
    // Searches the whole dumped text, so the secret would also be found under another key or
    // inside another value.
    EXPECT_EQ(first.dump().find("tok-123"), std::string::npos);
}

// Clones "Level" with its child "Marker" and tells two kinds of reference apart: one into the
// cloned subtree must lead to the copy's own object, one to "Outside" must go on leading to the
// shared original.
TEST_F(SceneFileTest, CloneCopiesSettingsAndRedirectsInnerReferences) {
    app.LoadScene(kLevel);
    engine::SceneObject* level = app.World().FindObject("Level");
    engine::SceneObject* outside = app.World().FindObject("Outside");
    // Loading has already journaled the hooks of both Recorders; emptying the journal here leaves
    // just the clone's entries for the last check.
    scene_test::Journal().clear();

    engine::SceneObject* copy =
        app.World().Clone(*level, engine::Vec3(10, 0, 0), engine::IdentityQuat());
    ASSERT_NE(copy, level);
    EXPECT_EQ(copy->Name(), "Level");
    EXPECT_EQ(copy->Tag(), "Level");
    EXPECT_EQ(copy->GetTransform().Position(), engine::Vec3(10, 0, 0));
    ASSERT_EQ(copy->ChildCount(), 1U);
    engine::SceneObject* marker_copy = copy->Child(0);

    // Every bound setting equals the source's, except references into the cloned subtree.
    nlohmann::json src_fields = engine::DumpFields(*level->GetComponent<Settings>());
    nlohmann::json dst_fields = engine::DumpFields(*copy->GetComponent<Settings>());
    const Settings& s = *copy->GetComponent<Settings>();
    // In the source this is the original Marker. A plain copy of the pointer would leave the clone
    // tied to the source's child.
    EXPECT_EQ(s.Target.Get(), marker_copy);
    EXPECT_EQ(s.Waypoints[0].Target.Get(), marker_copy);
    EXPECT_EQ(s.Waypoints[1].Target.Get(), outside);
    EXPECT_EQ(s.Listener.Get(), outside->GetComponent<Recorder>());
    // Needs its own check, because the dump writes "(hidden)" in place of the text and the
    // comparison of dumps below could not notice a changed token.
    EXPECT_EQ(s.Token.Reveal(), "tok-123");
    // These two fields hold the redirected references already checked by pointer above. Taking
    // them out of both sides lets one comparison cover the remaining bound fields, including any
    // bound later.
    for (const char* redirected : {"Target", "Waypoints"}) {
        src_fields.erase(redirected);
        dst_fields.erase(redirected);
    }
    EXPECT_EQ(src_fields, dst_fields);
    EXPECT_EQ(marker_copy->GetComponent<Recorder>()->Label, "M");
    // The clone's components were created and enabled like a loaded scene's.
    EXPECT_EQ(scene_test::Journal(), (std::vector<std::string>{"M:Created", "M:Enabled"}));
}

// Covers two rules of Clone: the copy takes over the source's own active flag, and the position
// and rotation passed in are world values even when a parent is given.
TEST_F(SceneFileTest, ClonesKeepTheSourcesActivityAndLandWhereTheyArePlaced) {
    app.LoadScene(kLevel);
    engine::SceneObject* level = app.World().FindObject("Level");
    engine::SceneObject* marker = app.World().FindObject("Level/Marker");
    // Switched off before the journal is emptied, so that hooks run by the switch itself do not
    // count against the clone.
    marker->SetActive(false);
    scene_test::Journal().clear();

    // A clone of an inactive object is inactive: nothing of it is created until it is switched on.
    engine::SceneObject* copy = app.World().Clone(*marker);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_TRUE(scene_test::Journal().empty());
    // Switching the copy on runs both hooks that were held back, Created before Enabled.
    copy->SetActive(true);
    EXPECT_EQ(scene_test::Journal(), (std::vector<std::string>{"M:Created", "M:Enabled"}));

    // Placed under a parent that was moved, turned and scaled, a clone lands at the world
    // position and rotation asked for.
    level->GetTransform().SetPosition({-4, 0, 6});
    // With the parent at (-4, 0, 6), the wanted point (5, 1, -2) is (9, 1, -8) away from it. The
    // clone's local position must be that offset turned back by the parent's 90 degrees and halved
    // for its scale, so local y is 0.5. Values taken as local by mistake would land elsewhere.
    level->GetTransform().SetLocalScale({2, 2, 2});
    const engine::Quat turn = engine::QuatFromEulerDeg({0, 30, 0});
    engine::SceneObject* placed = app.World().Clone(*marker, engine::Vec3(5, 1, -2), turn, level);
    EXPECT_EQ(placed->Parent(), level);
    const engine::Vec3 at = placed->GetTransform().Position();
    EXPECT_NEAR(at.x, 5.0F, 1e-4F);
    EXPECT_NEAR(at.y, 1.0F, 1e-4F);
    EXPECT_NEAR(at.z, -2.0F, 1e-4F);
    // The parent still has the 90 degree turn from kLevel, so the clone's local share has to be 30
    // - 90 = -60 degrees about y to give 30 in the world.
    EXPECT_NEAR(placed->GetTransform().EulerAngles().y, 30.0F, 1e-3F);
}

// The template gets loaded because a field refers to it as {"template": "Pompon"}. It then exists
// as an object that can be pointed at and cloned, but takes no part in the running scene.
TEST_F(SceneFileTest, TemplatesAreDormantUntilCloned) {
    // The name in the reference is the file name under templates/ without its ending. The file
    // must be written before the scene is loaded, since the reference is resolved during the load.
    app.WriteAsset("templates/Pompon.json", R"({"objects": [
      {"name": "Pompon", "tag": "Pompon",
       "components": [{"type": "Recorder", "fields": {"Label": "P"}}]}]})");
    app.LoadScene(R"({"objects": [
      {"name": "Spawner", "components": [{"type": "Settings",
         "fields": {"Target": {"template": "Pompon"}}}]}]})");
    const Settings& s = *app.World().FindObject("Spawner")->GetComponent<Settings>();
    engine::SceneObject* tmpl = s.Target.Get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->ActiveInHierarchy());
    // The template root does carry this tag, so a null result shows that lookups by tag pass over
    // dormant templates.
    EXPECT_EQ(app.World().FindWithTag("Pompon"), nullptr);
    // "Spawner" has no Recorder, so any entry here could only come from the template.
    EXPECT_TRUE(scene_test::Journal().empty());

    // Unlike the clone of a switched-off object, this one comes out active: the template's file
    // never sets it inactive, and its dormant state is not copied along.
    engine::SceneObject* clone = app.World().Clone(*tmpl);
    EXPECT_TRUE(clone->ActiveInHierarchy());
    EXPECT_EQ(app.World().FindWithTag("Pompon"), clone);
    EXPECT_EQ(scene_test::Journal(), (std::vector<std::string>{"P:Created", "P:Enabled"}));
    EXPECT_EQ(app.World().GetTemplate("Pompon"), tmpl);  // loaded once
    // The dump gives the reference in the same form as the scene file, not as a path, so that
    // loading the dump would find the template again.
    EXPECT_EQ(
        engine::DumpFields(*app.World().FindObject("Spawner")->GetComponent<Settings>())["Target"],
        (nlohmann::json{{"template", "Pompon"}}));
}

// One scene file that must fail to load; the message is a part of the expected error, not its
// whole text.
struct BrokenCaseInPlace {
    const char* json;
    const char* message;
};

// Builds "House" twice in one scene, so that a reference leading into the wrong copy shows. The
// template's own "Door" is in turn built from "Knob", which makes each copy a template within a
// template.
TEST_F(SceneFileTest, TemplatesBuiltInPlaceTakeOverridesAndRedirectInnerPaths) {
    // Paths inside a template start at its root's name, so "House/Door" becomes "Left/Door" in the
    // copy named "Left". "HouseYard" shares only the letters, not a whole path step, and must not
    // turn into "LeftYard". The position [9, 9, 9] is there to be replaced by both entries.
    app.WriteAsset("templates/House.json", R"({"objects": [
      {"name": "House", "tag": "Building", "position": [9, 9, 9],
       "components": [{"type": "Settings", "fields": {"Target": "House/Door",
                                                       "Home": {"Target": "HouseYard"}}}],
       "children": [{"name": "Door", "template": "Knob", "position": [0, 1, 0]}]}]})");
    app.WriteAsset("templates/Knob.json", R"({"objects": [
      {"name": "Knob", "components": [{"type": "Recorder", "fields": {"Label": "K"}}]}]})");
    app.LoadScene(R"({"objects": [
      {"name": "Left", "template": "House", "position": [-5, 0, 0]},
      {"name": "Right", "template": "House", "position": [5, 0, 0], "tag": "Shop"},
      {"name": "Pointer", "components": [{"type": "Settings", "fields": {"Target": "Right/Door"}}]},
      {"name": "HouseYard"}
    ]})");
    engine::SceneObject* left = app.World().FindObject("Left");
    engine::SceneObject* right = app.World().FindObject("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The entry's position replaces the template's (9, 9, 9); it is not added to it. The tag
    // follows the same rule: "Left" names none and keeps "Building", while "Right" brings its own.
    EXPECT_EQ(left->GetTransform().Position(), engine::Vec3(-5, 0, 0));
    EXPECT_EQ(left->Tag(), "Building");
    EXPECT_EQ(right->Tag(), "Shop");
    // Each copy's inner path leads to its own door; the scene's own path reaches into a copy.
    EXPECT_EQ(left->GetComponent<Settings>()->Target.Get(), app.World().FindObject("Left/Door"));
    EXPECT_EQ(right->GetComponent<Settings>()->Target.Get(), app.World().FindObject("Right/Door"));
    EXPECT_EQ(app.World().FindObject("Pointer")->GetComponent<Settings>()->Target.Get(),
              app.World().FindObject("Right/Door"));
    // A path that only begins with the template root's name is the scene's own.
    EXPECT_EQ(left->GetComponent<Settings>()->Home.Target.Get(),
              app.World().FindObject("HouseYard"));
    // Position() is the world position: the door's local (0, 1, 0) under "Right" at (5, 0, 0),
    // with no turn or scale, gives (5, 1, 0).
    EXPECT_EQ(app.World().FindObject("Right/Door")->GetTransform().Position(),
              engine::Vec3(5, 1, 0));
    // Just the two doors carry a Recorder. The order shows two passes over the scene: both are
    // created before either is enabled.
    EXPECT_EQ(scene_test::Journal(),
              (std::vector<std::string>{"K:Created", "K:Created", "K:Enabled", "K:Enabled"}));
}

// Errors in building a template must point at the scene entry or the template concerned, since the
// faulty text may be in either file.
TEST_F(SceneFileTest, BrokenTemplatesBuiltInPlaceNameTheEntry) {
    // "Loop" asks for itself as its own child, so the loader has to stop with an error where it
    // would otherwise nest without end.
    app.WriteAsset("templates/Loop.json", R"({"objects": [
      {"name": "Loop", "children": [{"name": "Again", "template": "Loop"}]}]})");
    // Two roots leave no single object to take the entry's place. The last case uses this template
    // as well, and the disallowed key must be reported even so.
    app.WriteAsset("templates/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    const BrokenCaseInPlace cases[] = {
        {R"({"objects": [{"name": "X", "template": "Gone"}]})", "object 'X': template file"},
        {R"({"objects": [{"name": "X", "template": "Loop"}]})", "template 'Loop' builds itself"},
        {R"({"objects": [{"name": "X", "template": "Two"}]})", "exactly one named root object"},
        {R"({"objects": [{"name": "X", "template": "Two", "children": []}]})",
         "unknown key 'children' beside \"template\""},
    };
    for (const BrokenCaseInPlace& c : cases) {
        SCOPED_TRACE(c.json);
        const engine::LoadResult r = app.World().LoadSceneFromText(c.json, "broken.json");
        EXPECT_FALSE(r.ok);
        // Looks for a part of the error, so the file path or other text around it may change; the
        // full error is printed when the part is absent.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// A template with a nested template and two components of one type, built as "Menu" beside a
// scene root that has the template's root name, so that redirected paths and the scene's own
// paths can be told apart.
class TemplateOverrideTest : public SceneFileTest {
protected:
    // The base SetUp is hidden by this override and has to be called by hand, or no component type
    // would be registered. The two files may be written in either order, as a template is read
    // when a scene asks for it.
    void SetUp() override {
        SceneFileTest::SetUp();
        // The label of "Badge" passes through three layers: "K" in Knob, "B" from Panel's own
        // override, and then whatever the scene's entry says, the outermost winning. "Title" has
        // two Settings with different counts, so that an override of one can be told from the
        // other.
        app.WriteAsset("templates/Panel.json", R"({"objects": [
          {"name": "Panel",
           "components": [{"type": "Settings", "fields": {
               "Count": 3, "Text": "panel", "Target": "Panel/Title",
               "Home": {"Target": "Panel/Title", "Weight": 2},
               "Waypoints": [{"Target": "Panel/Title"}, {"Target": "Panel/Badge"}]}}],
           "children": [
             {"name": "Title", "position": [0, 1, 0],
              "components": [{"type": "Recorder", "fields": {"Label": "T", "Order": 1}},
                             {"type": "Settings", "fields": {"Count": 5}},
                             {"type": "Settings", "fields": {"Count": 6}}]},
             {"name": "Badge", "template": "Knob",
              "components": {"Recorder": {"fields": {"Label": "B"}}}}]}]})");
        app.WriteAsset("templates/Knob.json", R"({"objects": [
          {"name": "Knob", "components": [{"type": "Recorder", "fields": {"Label": "K"}}],
           "children": [{"name": "Shine",
                         "components": [{"type": "Settings", "fields": {"Target": "Knob"}}]}]}]})");
    }

    /// The scene: "Panel" (a plain object), "Menu" (the template with `overrides` beside it),
    /// "Outside".
    static std::string Scene(const char* overrides) {
        // `overrides` is a run of "key": value pairs without braces around it. The comma is added
        // only when there are any, because a trailing comma would make the file invalid JSON.
        return std::string(R"({"objects": [
          {"name": "Panel", "components": [{"type": "Recorder", "fields": {"Label": "P"}}]},
          {"name": "Menu", "template": "Panel")") +
               (*overrides != '\0' ? ", " : "") + overrides + R"(},
          {"name": "Outside", "components": [{"type": "Recorder", "fields": {"Label": "O"}}]}]})";
    }
};

// The value is parsed and compared as JSON, so an expected string needs its own quotes, as in
// R"("Menu")". Component numbers in the pointer start at 0 and count components of all types.
struct OverrideCheck {
    const char* object;   // path of the object
    const char* pointer;  // into the object's dump
    const char* value;    // JSON
};

// One load of Scene(overrides) with the checks to run on it. The checks also cover neighbouring
// settings that must keep the template's value.
struct OverrideCase {
    const char* what;
    const char* overrides;
    std::vector<OverrideCheck> checks;
};

// Loads the scene anew for each case and reads the result from the dump of single objects, so that
// fields, transform and activity can all be checked by a pointer and a JSON value.
TEST_F(TemplateOverrideTest, OverridesChangeOnlyTheNamedSettings) {
    // "Settings#1" counts from 0 among components of that type: "Title" holds Recorder, Settings,
    // Settings, so it is component 2 in the dump, and component 1 keeps its 5. A path in an
    // override belongs to the scene, so "Panel" means the plain root object there, whereas the
    // template's own "Panel/Title" means "Menu/Title". The list case leaves one waypoint of the
    // two, with no target kept from the old ones.
    const OverrideCase cases[] = {
        {"nothing overridden",
         "",
         {{"Menu", "/components/0/fields/Target", R"("Menu/Title")"},
          {"Menu", "/components/0/fields/Waypoints/1/Target", R"("Menu/Badge")"},
          {"Menu/Badge", "/components/0/fields/Label", R"("B")"},
          {"Menu/Badge/Shine", "/components/0/fields/Target", R"("Menu/Badge")"}}},
        {"a component field",
         R"("components": {"Settings": {"fields": {"Count": 4}}})",
         {{"Menu", "/components/0/fields/Count", "4"},
          {"Menu", "/components/0/fields/Text", R"("panel")"},
          {"Menu", "/components/0/fields/Target", R"("Menu/Title")"},
          {"Menu", "/components/0/enabled", "true"}}},
        {"enabled",
         R"("components": {"Settings": {"enabled": false}})",
         {{"Menu", "/components/0/enabled", "false"}, {"Menu", "/components/0/fields/Count", "3"}}},
        {"a record merges field by field, a list is replaced whole",
         R"("components": {"Settings": {"fields": {"Home": {"Weight": 5},
                                                   "Waypoints": [{"Weight": 7}]}}})",
         {{"Menu", "/components/0/fields/Home", R"({"Target": "Menu/Title", "Weight": 5})"},
          {"Menu", "/components/0/fields/Waypoints", R"([{"Target": null, "Weight": 7}])"}}},
        {"a descendant's component field",
         R"("descendants": {"Title": {"components": {"Recorder": {"fields": {"Label": "t"}}}}})",
         {{"Menu/Title", "/components/0/fields", R"({"Label": "t", "Order": 1})"}}},
        {"one of two components of a type",
         R"("descendants": {"Title": {"components": {"Settings#1": {"fields": {"Count": 60}}}}})",
         {{"Menu/Title", "/components/1/fields/Count", "5"},
          {"Menu/Title", "/components/2/fields/Count", "60"}}},
        {"a descendant's transform, activity and tag",
         R"("descendants": {"Title": {"position": [5, 0, 0], "scale": [2, 2, 2],
                                      "active": false, "tag": "Heading"}})",
         {{"Menu/Title", "/position", "[5.0, 0.0, 0.0]"},
          {"Menu/Title", "/scale", "[2.0, 2.0, 2.0]"},
          {"Menu/Title", "/active", "false"},
          {"Menu/Title", "/tag", R"("Heading")"}}},
        {"references resolve from the file's roots, and null clears",
         R"("components": {"Settings": {"fields": {"Target": "Panel", "Listener": "Outside",
                                                   "Home": {"Target": "Menu/Badge/Shine"}}}},
            "descendants": {"Badge/Shine": {"components": {"Settings": {"fields": {
                "Target": null}}}}})",
         {{"Menu", "/components/0/fields/Target", R"("Panel")"},
          {"Menu", "/components/0/fields/Listener", R"("Outside")"},
          {"Menu", "/components/0/fields/Home/Target", R"("Menu/Badge/Shine")"},
          {"Menu/Badge/Shine", "/components/0/fields/Target", "null"}}},
        {"into a nested template, over the template's own override",
         R"("descendants": {"Badge": {"components": {"Recorder": {"fields": {"Label": "b"}}}},
                            "Badge/Shine": {"position": [0, 3, 0]}})",
         {{"Menu/Badge", "/components/0/fields/Label", R"("b")"},
          {"Menu/Badge/Shine", "/position", "[0.0, 3.0, 0.0]"}}},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An override must not stick to the loaded template: one case sets Count to 4, and the
        // next expects the template's 3 again.
        app.LoadScene(Scene(c.overrides));
        for (const OverrideCheck& check : c.checks) {
            SCOPED_TRACE(std::string(check.object) + check.pointer);
            engine::SceneObject* obj = app.World().FindObject(check.object);
            // A null object ends the whole test here, later cases included, because an ASSERT
            // returns from the function.
            ASSERT_NE(obj, nullptr);
            // at() throws when the pointer leads nowhere, so a missing field fails the test and is
            // not taken for null. Numbers compare by value, so a weight dumped as 5.0 equals the
            // expected 5.
            EXPECT_EQ(engine::DumpObject(*obj).at(nlohmann::json::json_pointer(check.pointer)),
                      nlohmann::json::parse(check.value));
        }
    }
}

// The overrides take the form Scene() expects. The message has to start with the object, since the
// test puts the file's prefix directly before it.
struct RejectedOverride {
    const char* what;
    const char* overrides;
    const char* message;  // part of the expected error: the object and the field or child
};

// An override that does not fit the template must fail the whole load, not be skipped, and the
// error must give the object by its path in the scene, such as "Menu/Title", and not by its path
// in the template.
TEST_F(TemplateOverrideTest, RejectedOverridesNameTheObjectAndTheSetting) {
    app.LoadScene(R"({"objects": [{"name": "Old"}]})");
    // A bare "Settings" is refused on "Title", which has two, so the loader never picks one by
    // itself. The last case uses "Panel/Title", which is valid inside the template; in an override
    // it starts from the scene's plain "Panel", which has no children.
    const RejectedOverride cases[] = {
        {"misspelt field", R"("components": {"Settings": {"fields": {"Cont": 1}}})",
         "object 'Menu': override of component 'Settings': unknown field 'Cont'"},
        {"misspelt field of a descendant",
         R"("descendants": {"Title": {"components": {"Recorder": {"fields": {"Lable": "x"}}}}})",
         "object 'Menu/Title': override of component 'Recorder': unknown field 'Lable'"},
        {"wrong value type", R"("components": {"Settings": {"fields": {"Count": "ten"}}})",
         "object 'Menu': override of component 'Settings': field 'Count': expected an integer"},
        {"a value that is no record for a record",
         R"("components": {"Settings": {"fields": {"Home": 5}}})",
         "object 'Menu': override of component 'Settings': field 'Home': expected an object"},
        {"missing component", R"("components": {"Recorder": {"enabled": false}})",
         "object 'Menu': the template 'Panel' gives this object no component 'Recorder'"},
        {"missing child path", R"("descendants": {"Titel": {"active": false}})",
         "object 'Menu/Titel': the template 'Panel' has no object 'Titel'"},
        {"missing path in a nested template", R"("descendants": {"Badge/Shin": {"tag": "x"}})",
         "object 'Menu/Badge/Shin': the template 'Panel' has no object 'Badge/Shin'"},
        {"two components of the type",
         R"("descendants": {"Title": {"components": {"Settings": {"enabled": false}}}})",
         "object 'Menu/Title': override of component 'Settings': the object has 2 of that type; "
         "name one as 'Settings#0' to 'Settings#1'"},
        {"a setting a descendant override cannot have",
         R"("descendants": {"Title": {"children": []}})",
         "object 'Menu/Title': unknown key 'children' in an override"},
        {"a reference that finds nothing",
         R"("components": {"Settings": {"fields": {"Target": "Panel/Title"}}})",
         "object 'Menu': override of component 'Settings': field 'Target': no object at "
         "'Panel/Title'"},
    };
    for (const RejectedOverride& c : cases) {
        SCOPED_TRACE(c.what);
        scene_test::Journal().clear();
        const engine::LoadResult r =
            app.World().LoadSceneFromText(Scene(c.overrides), "broken.json");
        EXPECT_FALSE(r.ok);
        // Joining prefix and message into one search text also checks that nothing stands between
        // them.
        EXPECT_NE(r.error.find("scene file 'broken.json': " + std::string(c.message)),
                  std::string::npos)
            << r.error;
        // "Old" was loaded before the loop, so finding it after each failure shows that a failed
        // load does not replace the current scene.
        EXPECT_NE(app.World().FindObject("Old"), nullptr);
        // The refused scene has several Recorders, so hooks run on a partly built scene would have
        // left entries.
        EXPECT_TRUE(scene_test::Journal().empty());
    }
}

// Unlike a RejectedOverride, this holds the complete text of a scene file.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* message;  // part of the expected error
};

// Runs each broken text against a world that already holds "Old", covering errors from the JSON
// syntax down to single list elements. Each failure must be reported in the result and in the log,
// and leave the world as it was.
TEST_F(SceneFileTest, BrokenFilesGiveClearErrorsAndKeepTheOldScene) {
    app.LoadScene(R"({"objects": [{"name": "Old"}]})");
    // 1e308 is a valid double but far above the largest float, about 3.4e38, and -1e39 is just as
    // far out of reach below; both must be refused before they turn into infinity. "Listener": "A"
    // finds an object, but one that carries only Settings. In 'Numbers'[1] the index starts at 0,
    // so it points at 2.5.
    const BrokenCase cases[] = {
        {"bad json", R"({"objects": [)", "not valid JSON"},
        {"no objects", R"({"things": []})", "\"objects\" array"},
        {"unnamed object", R"({"objects": [{"tag": "x"}]})", "has no \"name\""},
        {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "object 'A': unknown key 'colour'"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': component 'Nope': unknown component type"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Cont": 1}}]}]})",
         "component 'Settings': unknown field 'Cont'"},
        {"wrong type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
              {"type": "Settings", "fields": {"Count": "ten"}}]}]}]})",
         "object 'A/B': component 'Settings': field 'Count': expected an integer"},
        {"bad enum",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Mood": "Sad"}}]}]})",
         "field 'Mood': unknown value 'Sad' (expected one of: Calm, Happy, Angry)"},
        {"dangling path",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Target": "A/Gone"}}]}]})",
         "field 'Target': no object at 'A/Gone'"},
        {"wrong component",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Listener": "A"}}]}]})",
         "has no component of the referenced type"},
        {"missing template",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Target": {"template": "Gone"}}}]}]})",
         "template 'Gone' could not be loaded"},
        {"position beyond the range of a float",
         R"({"objects": [{"name": "A", "position": [1e308, 0, 0]}]})",
         "object 'A': \"position\": 1e+308 is beyond the range of a float"},
        {"field beyond the range of a float",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Tint": [1, 1, -1e39, 1]}}]}]})",
         "field 'Tint': -1e+39 is beyond the range of a float"},
        {"bad list element",
         R"({"objects": [{"name": "A", "components": [{"type": "Settings", "fields": {"Numbers": [1, 2.5]}}]}]})",
         "field 'Numbers'[1]: expected an integer"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene_test::Journal().clear();
        const engine::LoadResult r = app.World().LoadSceneFromText(c.json, "broken.json");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("scene file 'broken.json'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_TRUE(app.Logs().Contains(c.message));
        // The old scene is untouched and no hook of the half-built one ran.
        EXPECT_NE(app.World().FindObject("Old"), nullptr);
        EXPECT_TRUE(scene_test::Journal().empty());
    }
    // "Old" has no components, so any counted here would be left over from one of the failed
    // loads.
    EXPECT_EQ(app.World().ComponentCount(), 0U);
}

}  // namespace
