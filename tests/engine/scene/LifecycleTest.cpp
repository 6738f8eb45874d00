// Hook order, activity changes, deferred destruction and changes made while lists are walked.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TestComponents.h"
#include "engine/scene/World.h"
#include "support/TestApp.h"

using scene_test::Journal;
using scene_test::Recorder;
using testing_support::TestApp;

namespace {

// Gives each test a fresh app and an empty journal, with the recorder types registered before a
// scene names them.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        scene_test::RegisterAll(app.Rt().Registry());
    }
    TestApp app;
};

// EarlyRecorder stands last in the file on purpose: if its hooks still come first, execution order
// has won over file order.
constexpr const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "fields": {"Label": "A"}}]},
  {"name": "B", "components": [{"type": "Recorder", "fields": {"Label": "B"}},
                               {"type": "EarlyRecorder", "fields": {"Label": "B-early"}}]}
]})";

TEST_F(LifecycleTest, HooksRunInDocumentedOrder) {
    app.LoadScene(kTwoObjects);
    app.RunFrames(1);
    const std::vector<std::string> expected = {
        // Scene load: every creation (execution order first, then file order), then enabling.
        "B-early:Created", "A:Created", "B:Created", "B-early:Enabled", "A:Enabled", "B:Enabled",
        // First frame: first-frame hooks, one physics step at the fixed step, frame, after.
        "B-early:First", "A:First", "B:First", "B-early:Physics", "A:Physics", "B:Physics",
        "B-early:Frame", "A:Frame", "B:Frame", "B-early:After", "A:After", "B:After"};
    EXPECT_EQ(Journal(), expected);

    Journal().clear();
    app.Rt().Shutdown();
    // Quit goes through the components in execution order, but teardown goes object by object in
    // file order. Within B, both components are disabled before either is destroyed, and there the
    // order is that of the object's component list, so B precedes B-early.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B-early:Quit", "A:Quit", "B:Quit", "A:Disabled",
                                                   "A:Destroyed", "B:Disabled", "B-early:Disabled",
                                                   "B:Destroyed", "B-early:Destroyed"}));
}

TEST_F(LifecycleTest, ActivityEnablesAndDisablesTheSubtree) {
    app.LoadScene(R"({"objects": [
      {"name": "Parent", "children": [
        {"name": "Child", "components": [{"type": "Recorder", "fields": {"Label": "C"}}]},
        {"name": "Dormant", "active": false,
         "components": [{"type": "Recorder", "fields": {"Label": "D"}}]}]}]})");
    engine::SceneObject* parent = app.World().FindObject("Parent");
    engine::SceneObject* dormant = app.World().FindObject("Parent/Dormant");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(dormant, nullptr);
    // A component on an inactive object is not created until the object is activated.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C:Created", "C:Enabled"}));

    Journal().clear();
    parent->SetActive(false);
    EXPECT_FALSE(app.World().FindObject("Parent/Child")->ActiveInHierarchy());
    // Deactivating the parent changes what the child inherits, not its own flag, which is how the
    // child comes back when the parent does.
    EXPECT_TRUE(app.World().FindObject("Parent/Child")->ActiveSelf());
    dormant->SetActive(true);  // its parent is still inactive
    // Dormant's own flag is now set, but its parent still holds it inactive, so D is not created
    // yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C:Disabled"}));

    Journal().clear();
    parent->SetActive(true);
    // D is created before either component is enabled. C was created at load, so it is only
    // enabled again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"D:Created", "C:Enabled", "D:Enabled"}));

    Journal().clear();
    auto* rec = dormant->GetComponent<Recorder>();
    rec->SetEnabled(false);
    // The repeated call changes nothing and must not journal a second "D:Disabled".
    rec->SetEnabled(false);
    app.RunFrames(1);
    rec->SetEnabled(true);
    // Disabled components miss the per-frame hooks; their first-frame hook waits until enabled.
    app.RunFrames(1);
    // The first frame holds C's hooks alone. D's first-frame hook comes in the second frame, where
    // C no longer has one.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"D:Disabled", "C:First", "C:Physics", "C:Frame", "C:After",
                                        "D:Enabled", "D:First", "C:Physics", "D:Physics", "C:Frame",
                                        "D:Frame", "C:After", "D:After"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    app.LoadScene(kTwoObjects);
    engine::SceneObject* a = app.World().FindObject("A");
    engine::SceneObject* b = app.World().FindObject("B");
    // These references must read null once their targets are gone, whereas the plain pointers
    // would dangle.
    engine::Ref<engine::SceneObject> a_ref(a);
    engine::Ref<Recorder> b_rec(b->GetComponent<Recorder>());
    bool a_readable_after_destroy = false;
    a->GetComponent<Recorder>()->on_frame = [&](Recorder& self) {
        // Destroying during the walk: B (later in the list) is skipped from now on, A itself
        // stays readable until the frame ends.
        self.Object().Destroy();
        app.World().FindObject("B")->Destroy();
        a_readable_after_destroy = self.Object().Name() == "A" && self.Object().IsBeingDestroyed();
        self.on_frame = nullptr;
    };
    app.RunFrames(1);
    EXPECT_TRUE(a_readable_after_destroy);
    EXPECT_EQ(a_ref.Get(), nullptr);
    EXPECT_EQ(b_rec.Get(), nullptr);
    EXPECT_EQ(app.World().FindObject("A"), nullptr);
    const auto& j = Journal();
    // B's Recorder comes after A's in the walk, so its frame hook had not run yet when A destroyed
    // it.
    EXPECT_EQ(std::count(j.begin(), j.end(), "B:Frame"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B:After"), 0);
    // Destroyed once each, at the end of the frame, although the calls came in the middle of it.
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:Destroyed"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B:Destroyed"), 1);
    EXPECT_EQ(app.World().ComponentCount(), 0U);
}

TEST_F(LifecycleTest, ComponentsAddedDuringAWalkStartNextFrame) {
    app.LoadScene(kTwoObjects);
    int added = 0;
    app.World().FindObject("A")->GetComponent<Recorder>()->on_frame = [&](Recorder& self) {
        // The hook runs again in the second frame, and the counter keeps it from creating another
        // object then.
        if (added++ == 0) {
            auto* r = app.World().CreateObject("New")->AddComponent<Recorder>();
            r->Label = "N";
            self.Object().GetComponent<Recorder>()->Label = "A";
        }
    };
    app.RunFrames(1);
    // A reference to the shared journal, so it also shows the entries written by later frames.
    auto& j = Journal();
    // Created and enabled at once (its label was set after), no per-frame hook this frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "N:Frame"), 0);
    // AddComponent runs the creation hook before returning, while the label is still empty, so the
    // entry has nothing before its colon.
    EXPECT_EQ(std::count(j.begin(), j.end(), ":Created"), 1);
    j.clear();
    app.RunFrames(1);
    // The new component gets its first-frame hook and its frame hook together, one frame after it
    // was added.
    EXPECT_EQ(std::count(j.begin(), j.end(), "N:First"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "N:Frame"), 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
    app.LoadScene(kTwoObjects);
    engine::SceneObject* b = app.World().FindObject("B");
    // Destroys the component and not its object. The frame run next lets the deferred removal
    // finish before the list is counted.
    b->GetComponent<scene_test::EarlyRecorder>()->Destroy();
    app.RunFrames(1);
    ASSERT_EQ(b->Components().size(), 1U);
    EXPECT_EQ(b->GetComponent<Recorder>()->Label, "B");
    EXPECT_EQ(b->GetComponent<scene_test::EarlyRecorder>(), nullptr);
}

}  // namespace
