// Transforms and re-parenting, survival across scene loads, handles after a load, and scene
// loads by name and build index at the end of the frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TestComponents.h"
#include "engine/scene/World.h"
#include "support/TestApp.h"

using scene_test::Journal;
using scene_test::Recorder;
using testing_support::TestApp;

namespace {

// Compares each axis with a tolerance, since rotations computed in floats rarely land on exact
// values. The checks are not fatal, so one call can report several axes.
void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4F);
    EXPECT_NEAR(a.y, b.y, 1e-4F);
    EXPECT_NEAR(a.z, b.z, 1e-4F);
}

// The later steps build on the values left by the earlier ones, so their order matters.
TEST(TransformTest, WorldValuesFollowTheParentChain) {
    TestApp app;
    engine::World& w = app.World();
    engine::SceneObject* parent = w.CreateObject("Parent");
    engine::SceneObject* child = w.CreateObject("Child", parent);
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});

    // Yaw 90 turns +z onto +x; scale 2 doubles the offset.
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
    // A world position is converted back through the parent: (10, 4, 0) less the parent's (10, 0,
    // 0) is (0, 4, 0), the yaw leaves y alone, and dividing by scale 2 gives (0, 2, 0).
    child->GetTransform().SetPosition({10, 4, 0});
    ExpectNear(child->GetTransform().LocalPosition(), {0, 2, 0});

    // Re-parenting keeps the world values, or the local ones.
    child->SetParent(nullptr, true);
    ExpectNear(child->GetTransform().Position(), {10, 4, 0});
    // With no parent left, the scale and yaw that came from the parent must have moved into the
    // child's own local values.
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
    EXPECT_NEAR(child->GetTransform().EulerAngles().y, 90.0F, 1e-3F);
    child->SetParent(parent, false);
    // As a root the child had local position (10, 4, 0). Passing false carries those numbers over
    // unchanged, so this time its world position moves instead.
    ExpectNear(child->GetTransform().LocalPosition(), {10, 4, 0});
    EXPECT_EQ(child->Path(), "Parent/Child");

    // A parent inside the object's own subtree is refused.
    parent->SetParent(child);
    // Accepting the call would close a loop, as the child hangs under this parent again. The
    // refusal leaves the parent a root and is reported in the log.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(app.Logs().Contains("is inside"));
}

TEST(HierarchyOrderTest, SetSiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    TestApp app;
    engine::World& w = app.World();
    engine::SceneObject* parent = w.CreateObject("Parent");
    engine::SceneObject* a = w.CreateObject("A", parent);
    engine::SceneObject* b = w.CreateObject("B", parent);
    engine::SceneObject* c = w.CreateObject("C", parent);
    // Reads the child list afresh on each call, so one string shows both the order and which
    // children are present.
    const auto names = [parent] {
        std::string out;
        for (const engine::SceneObject* child : parent->Children()) {
            out += child->Name();
        }
        return out;
    };
    c->SetSiblingIndex(0);
    // C moves from index 2 to 0, and A and B shift up by one without swapping.
    EXPECT_EQ(names(), "CAB");
    EXPECT_EQ(c->SiblingIndex(), 0U);
    c->SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(names(), "ABC");
    // With a hole left by a child taken out earlier in the frame.
    a->SetParent(nullptr);
    c->SetSiblingIndex(0);
    EXPECT_EQ(names(), "CB");
    // Indices count the children that are present. If the hole left by A still counted, B could
    // come out as 2.
    EXPECT_EQ(b->SiblingIndex(), 1U);
    // Roots move among the scene's roots.
    parent->SetSiblingIndex(5);
    // Index 5 is clamped to the last place. A became a root when it was detached, so the scene has
    // at least two roots to order, and comparing with the list's size avoids fixing their number.
    EXPECT_EQ(parent->SiblingIndex(), w.CurrentScene().Roots().size() - 1);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Pitches stay within 90 degrees either way, and yaw and roll within 180. Beyond that, another
    // triple can describe the same rotation, and comparing angles would fail on a correct result.
    const engine::Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-80, 170, -20}, {10, -135, 179}};
    for (const engine::Vec3& e : cases) {
        ExpectNear(engine::EulerDegFromQuat(engine::QuatFromEulerDeg(e)), e);
    }
    // Yaw turns forward (+z) towards +x; pitch 90 turns it down (-y).
    ExpectNear(engine::QuatFromEulerDeg({0, 90, 0}) * engine::Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(engine::QuatFromEulerDeg({90, 0, 0}) * engine::Vec3(0, 0, 1), {0, -1, 0});
}

TEST(TransformTest, LookAtTurnsForwardToTheTarget) {
    TestApp app;
    engine::SceneObject* o = app.World().CreateObject("Eye");
    o->GetTransform().SetPosition({0, 0, 0});
    o->GetTransform().LookAt({-3, 0, 0});
    ExpectNear(o->GetTransform().Forward(), {-1, 0, 0});
    // Facing -x takes a yaw alone, so up must stay +y. Forward by itself would not reveal an
    // unwanted roll.
    ExpectNear(o->GetTransform().Up(), {0, 1, 0});
}

// Starts each test in a loaded "Startup" scene, with one object that survives loads and one that
// does not.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the tests of the program, so entries from an earlier test must
        // go first.
        Journal().clear();
        // Scene files name component types as text, so the types must be registered before the
        // first load.
        scene_test::RegisterAll(app.Rt().Registry());
        app.WriteAsset("scenes/Startup.json", R"({"objects": [
          {"name": "Manager", "keepAcrossSceneLoads": true,
           "components": [{"type": "Recorder", "fields": {"Label": "Manager"}}]},
          {"name": "Local", "components": [{"type": "Recorder", "fields": {"Label": "Local"}}]}]})");
        app.WriteAsset("scenes/Level1.json", R"({"objects": [
          {"name": "Level", "tag": "Level",
           "components": [{"type": "Recorder", "fields": {"Label": "Level1"}}]}]})");
        app.WriteAsset("scenes/Broken.json", R"({"objects": [{"name": "X", "bogus": 1}]})");
        // The position in this list is the build index: Startup is 0 and Level1 is 1. No file is
        // written for "Missing", so its entry is valid but its load fails.
        app.World().SetSceneList(engine::SceneList({{"Startup", "scenes/Startup.json"},
                                                    {"Level1", "scenes/Level1.json"},
                                                    {"Broken", "scenes/Broken.json"},
                                                    {"Missing", "scenes/Missing.json"}}));
        // Loads at once rather than at the end of a frame. A fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(app.World().LoadSceneNow(0).ok);
    }
    TestApp app;
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    // Both references are taken before the load, to tell afterwards which target was destroyed.
    engine::Ref<engine::SceneObject> manager(app.World().FindObject("Manager"));
    engine::Ref<Recorder> local(app.World().FindObject("Local")->GetComponent<Recorder>());
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->SurvivesSceneLoads());

    bool requested = false;
    // The request comes from inside the frame walk, while the calling component belongs to the
    // scene being replaced, so the load has to wait.
    local->on_frame = [&](Recorder&) {
        if (!requested) {
            requested = app.World().RequestLoadScene("Level1");
        }
    };
    Journal().clear();
    app.RunFrames(1);
    EXPECT_TRUE(requested);
    // The old scene finished its frame before it went.
    const std::vector<std::string> tail(Journal().end() - 6, Journal().end());
    // Manager finishes the frame but is neither disabled nor destroyed. Local is fully gone before
    // Level1's component is created.
    EXPECT_EQ(tail,
              (std::vector<std::string>{"Manager:After", "Local:After", "Local:Disabled",
                                        "Local:Destroyed", "Level1:Created", "Level1:Enabled"}));
    EXPECT_EQ(app.World().CurrentScene().Name(), "Level1");
    EXPECT_EQ(app.World().CurrentScene().BuildIndex(), 1);
    EXPECT_FALSE(local);
    EXPECT_TRUE(manager);
    // The survivor is the same object, not a copy, and lookup by name still reaches it outside the
    // current scene.
    EXPECT_EQ(app.World().FindObject("Manager"), manager.Get());
    EXPECT_NE(app.World().FindWithTag("Level"), nullptr);

    // Loading the start-up scene again makes a second manager; the first one survives too.
    ASSERT_TRUE(app.World().RequestLoadScene(0));
    app.RunFrames(1);
    EXPECT_TRUE(manager);
    // The scene file creates its own Manager on each load, and nothing merges it with the survivor
    // of the same name.
    EXPECT_EQ(app.World().SurvivingObjects().Roots().size(), 2U);
}

TEST_F(SceneLoadTest, BadRequestsAndBrokenScenesKeepTheCurrentScene) {
    // Names and indices absent from the scene list are refused at the request itself, before any
    // frame runs.
    EXPECT_FALSE(app.World().RequestLoadScene("Nowhere"));
    EXPECT_FALSE(app.World().RequestLoadScene(9));
    EXPECT_TRUE(app.Logs().Contains("no scene named 'Nowhere'"));

    // The entry exists, so the request is accepted. The bad file shows up only when the load runs
    // at the end of the frame.
    ASSERT_TRUE(app.World().RequestLoadScene("Broken"));
    app.RunFrames(1);
    EXPECT_EQ(app.World().CurrentScene().Name(), "Startup");
    EXPECT_NE(app.World().LastLoadError().find("Broken.json"), std::string::npos);
    EXPECT_NE(app.World().LastLoadError().find("object 'X': unknown key 'bogus'"),
              std::string::npos);

    ASSERT_TRUE(app.World().RequestLoadScene("Missing"));
    app.RunFrames(1);
    EXPECT_EQ(app.World().CurrentScene().Name(), "Startup");
    EXPECT_NE(app.World().LastLoadError().find("Missing.json"), std::string::npos);
    // Local still exists after two failed loads, so a failure does not cost the old scene its
    // objects.
    EXPECT_NE(app.World().FindObject("Local"), nullptr);
}

TEST_F(SceneLoadTest, OnlyRootsCanSurvive) {
    engine::SceneObject* local = app.World().FindObject("Local");
    engine::SceneObject* child = app.World().CreateObject("Child", local);
    // Refused with a log message, which leaves the child unmarked.
    child->KeepAcrossSceneLoads();
    EXPECT_TRUE(app.Logs().Contains("only root objects can survive scene loads"));
    local->KeepAcrossSceneLoads();
    ASSERT_TRUE(app.World().RequestLoadScene("Level1"));
    app.RunFrames(1);
    // The child survives through its marked root, under the same path as before.
    EXPECT_NE(app.World().FindObject("Local/Child"), nullptr);
}

TEST(SceneListTest, ReadsNamesAndRejectsBadEntries) {
    testing_support::TempDir dir;
    std::string error;
    auto ok = engine::SceneList::Read(
        dir.Write("scenes.json", R"({"scenes": [{"name": "A", "file": "a.json"},
                                                 {"name": "B", "file": "b.json"}]})"),
        error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ(ok->IndexOf("B"), 1);
    // Two entries take indices 0 and 1, so 2 is just past the end and gives null.
    EXPECT_EQ(ok->At(2), nullptr);

    // In order: an entry without a file, a name used twice, an array where an object is expected,
    // and JSON that breaks off.
    const char* bad[] = {R"({"scenes": [{"name": "A"}]})",
                         R"({"scenes": [{"name": "A", "file": "a"}, {"name": "A", "file": "b"}]})",
                         R"([1, 2])", "{"};
    for (const char* text : bad) {
        EXPECT_FALSE(engine::SceneList::Read(dir.Write("bad.json", text), error).has_value());
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
    // A file that does not exist is reported through the same empty result as a malformed one.
    EXPECT_FALSE(engine::SceneList::Read(dir.Path() / "none.json", error).has_value());
}

}  // namespace
