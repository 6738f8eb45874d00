// Hierarchy snapshots: the file's bytes, breadth-first order, applying by name with duplicate
// names, and snapshots that are missing or broken.

#include "framework/GameObjectTransformSaverLoader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/NonvolatileAccessor.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestApp;
using Snapshot = std::vector<CGameObjectTransform>;

// Drives CGameObjectTransformSaverLoader through real files in a TestApp's data directory. A scene
// is built, a snapshot is saved or planted under a numeric key, and then the file's bytes, the
// loaded records or the transforms after assigning are checked. Key n stands for the file
// GameObjectHierarchy followed by n and .xml, which is how a test can plant a file for the
// component to find. Failures are observed through the captured log as well as through return
// values.
std::string ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as they are on disk, so the layout test compares exact
    // bytes. A file that can't be opened gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Used for Euler angles, which are allowed a small error per axis. Positions and scales in these
// tests are compared exactly.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

TEST(GameObjectTransformSaverLoaderTest, SnapshotFileLayout) {
    TestApp app;
    SceneObject* root = app.World().CreateObject("Root");
    root->GetTransform().SetLocalPosition({1.0F, 2.5F, -3.0F});
    SceneObject* arm = app.World().CreateObject("Arm", root);
    arm->GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 0.0F});
    arm->GetTransform().SetLocalScale({2.0F, 0.5F, 1.0F});
    // No target is set here, yet the saved list starts at Root: by default the component works on
    // the object that holds it.
    auto* saver = root->AddComponent<CGameObjectTransformSaverLoader>();

    ASSERT_TRUE(saver->TakeAndSaveSnapshot(7));
    EXPECT_EQ(saver->Key, 7);
    // Pins the whole text: element order, two-space indent, bare \n line ends, no newline after
    // the closing tag, and whole numbers without a fraction (1.0 is written as 1). Arm is saved at
    // 0, 0, 0 although its parent stands at (1, 2.5, -3), so the positions are local ones.
    EXPECT_EQ(ReadBytes(app.Data().Path() / "GameObjectHierarchy7.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ArrayOfCGameObjectTransform "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <CGameObjectTransform>\n"
              "    <Name>Root</Name>\n"
              "    <EulerAnglesDeg>\n"
              "      <x>0</x>\n"
              "      <y>0</y>\n"
              "      <z>0</z>\n"
              "    </EulerAnglesDeg>\n"
              "    <Position>\n"
              "      <x>1</x>\n"
              "      <y>2.5</y>\n"
              "      <z>-3</z>\n"
              "    </Position>\n"
              "    <LocalScale>\n"
              "      <x>1</x>\n"
              "      <y>1</y>\n"
              "      <z>1</z>\n"
              "    </LocalScale>\n"
              "  </CGameObjectTransform>\n"
              "  <CGameObjectTransform>\n"
              "    <Name>Arm</Name>\n"
              "    <EulerAnglesDeg>\n"
              "      <x>0</x>\n"
              "      <y>0</y>\n"
              "      <z>0</z>\n"
              "    </EulerAnglesDeg>\n"
              "    <Position>\n"
              "      <x>0</x>\n"
              "      <y>0</y>\n"
              "      <z>0</z>\n"
              "    </Position>\n"
              "    <LocalScale>\n"
              "      <x>2</x>\n"
              "      <y>0.5</y>\n"
              "      <z>1</z>\n"
              "    </LocalScale>\n"
              "  </CGameObjectTransform>\n"
              "</ArrayOfCGameObjectTransform>");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// Root -> (A -> C), (B -> A): two objects named "A".
struct Rig {
    SceneObject* root;
    SceneObject* a;
    SceneObject* b;
    SceneObject* c;
    // Shares its name with `a` but sits under B, one level deeper. This tells apart matching by
    // name from matching by place in the tree.
    SceneObject* b_a;
    CGameObjectTransformSaverLoader* saver;
};

// The pointers refer to objects in the world of `app`, so a Rig must not be used after its TestApp
// is gone.
Rig BuildRig(TestApp& app) {
    Rig r{};
    r.root = app.World().CreateObject("Root");
    r.a = app.World().CreateObject("A", r.root);
    r.b = app.World().CreateObject("B", r.root);
    r.c = app.World().CreateObject("C", r.a);
    r.b_a = app.World().CreateObject("A", r.b);
    r.b->SetActive(false);  // inactive objects belong to the hierarchy too
    r.saver = r.root->AddComponent<CGameObjectTransformSaverLoader>();
    return r;
}

TEST(GameObjectTransformSaverLoaderTest, SnapshotListsTheHierarchyBreadthFirst) {
    TestApp app;
    Rig rig = BuildRig(app);
    // Only C gets values of its own, so finding them at index 3 below shows that each record
    // carries the data of the object it names.
    rig.c->GetTransform().SetLocalEulerAngles({10.0F, 20.0F, 30.0F});
    rig.c->GetTransform().SetLocalPosition({0.5F, 0.0F, 0.0F});
    ASSERT_TRUE(rig.saver->TakeAndSaveSnapshot(1));

    // Loading by key makes the checks below cover the round trip through the file.
    ASSERT_TRUE(rig.saver->LoadSnapshot(1));
    const std::optional<Snapshot>& snapshot = rig.saver->GetLastSnapshot();
    ASSERT_TRUE(snapshot.has_value());
    std::vector<std::string> names;
    for (const CGameObjectTransform& t : *snapshot) {
        names.push_back(t.Name);
    }
    // Level by level: Root, then its children A and B, then C from under A and the second A from
    // under B. A depth-first walk would give Root, A, C, B, A instead.
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "A", "B", "C", "A"}));
    ExpectNear((*snapshot)[3].EulerAnglesDeg, {10.0F, 20.0F, 30.0F});
    EXPECT_EQ((*snapshot)[3].Position, Vec3(0.5F, 0.0F, 0.0F));
}

TEST(GameObjectTransformSaverLoaderTest, AssigningRestoresTheChosenValues) {
    struct Case {
        bool rot, pos, scale;
    };
    // Each flag is on in one case and off in another, so both restoring a value and leaving it
    // alone are covered for all three.
    for (const Case& c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, true}}) {
        // A bool prints as 1 or 0, so a failure in the last case is labelled 101.
        SCOPED_TRACE(std::to_string(c.rot) + std::to_string(c.pos) + std::to_string(c.scale));
        TestApp app;
        Rig rig = BuildRig(app);
        engine::Transform& t = rig.c->GetTransform();
        t.SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
        t.SetLocalPosition({1.0F, 2.0F, 3.0F});
        t.SetLocalScale({2.0F, 2.0F, 2.0F});
        ASSERT_TRUE(rig.saver->TakeAndSaveSnapshot(4));

        // Every value now differs from the saved one, so the checks can tell a restored value from
        // one left alone. With position only (010), C must end at (1, 2, 3) but keep its -45
        // degree turn and its scale of 5.
        t.SetLocalEulerAngles({0.0F, -45.0F, 0.0F});
        t.SetLocalPosition({9.0F, 9.0F, 9.0F});
        t.SetLocalScale({5.0F, 5.0F, 5.0F});
        rig.saver->AssignHierarchyTransform(4, c.rot, c.pos, c.scale);
        ExpectNear(t.LocalEulerAngles(), c.rot ? Vec3(0, 90, 0) : Vec3(0, -45, 0));
        EXPECT_EQ(t.LocalPosition(), c.pos ? Vec3(1, 2, 3) : Vec3(9, 9, 9));
        EXPECT_EQ(t.LocalScale(), c.scale ? Vec3(2, 2, 2) : Vec3(5, 5, 5));
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    }
}

TEST(GameObjectTransformSaverLoaderTest, NamesApplyToEveryMatchAndTheFirstRecordWins) {
    TestApp app;
    Rig rig = BuildRig(app);
    rig.c->GetTransform().SetLocalPosition({7.0F, 7.0F, 7.0F});
    // Two records share the name A with different positions, and one names an object that the rig
    // lacks. Only positions are given, so the calls below switch rotation and scale off.
    const Snapshot snapshot = {{.Name = "A", .Position = {1, 0, 0}},
                               {.Name = "A", .Position = {2, 0, 0}},
                               {.Name = "Elsewhere", .Position = {3, 0, 0}}};
    ASSERT_TRUE(CNonvolatileAccessor<Snapshot>().Write(snapshot, "GameObjectHierarchy2.xml"));

    // Applied to another object's hierarchy: the records are matched by name only.
    rig.saver->AssignHierarchyToGameObject(2, rig.a, false, true, false);
    // The hierarchy under rig.a is A and C. A takes the first record, the A under B lies outside
    // and stays at 0, and C has no record and keeps its 7s.
    EXPECT_EQ(rig.a->GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(rig.b_a->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(rig.c->GetTransform().LocalPosition(), Vec3(7, 7, 7));

    // This call covers the component's own hierarchy, so the A under B is reached too. It also
    // gets (1, 0, 0): the second A record is not handed to the second A object.
    rig.saver->AssignHierarchyTransform(2, false, true, false);
    EXPECT_EQ(rig.b_a->GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(rig.root->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(rig.c->GetTransform().LocalPosition(), Vec3(7, 7, 7));
    // Assigning leaves the key it was called with in Key, just as saving does.
    EXPECT_EQ(rig.saver->Key, 2);
}

TEST(GameObjectTransformSaverLoaderTest, MissingOrBrokenSnapshotAssignsNothing) {
    const std::vector<std::string> files = {
        "",  // no file at all
        "<ArrayOfCGameObjectTransform><CGameObjectTransform><Name>A</Name>",
        "<ArrayOfCGameObjectTransform><CGameObjectTransform><Name>A</Name><Position><x>far</x>"
        "</Position></CGameObjectTransform></ArrayOfCGameObjectTransform>",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        TestApp app;
        Rig rig = BuildRig(app);
        if (!text.empty()) {
            app.Data().Write("GameObjectHierarchy3.xml", text);
        }
        // Both broken files name A, the object watched here, and all three flags are on. Applying
        // a half-read record would therefore move it away from (4, 4, 4).
        rig.a->GetTransform().SetLocalPosition({4.0F, 4.0F, 4.0F});
        rig.saver->AssignHierarchyTransform(3, true, true, true);
        EXPECT_EQ(rig.a->GetTransform().LocalPosition(), Vec3(4, 4, 4));
        EXPECT_FALSE(rig.saver->GetLastSnapshot().has_value());
        EXPECT_TRUE(app.Logs().Has(LogLevel::Message, "LoadSnapshot Failed"));
        // A missing file is an ordinary outcome and logs the message alone. A file that exists but
        // can't be read as a snapshot adds exactly one error.
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), text.empty() ? 0 : 1);
    }
}

TEST(GameObjectTransformSaverLoaderTest, WithoutATargetNothingIsSavedOrAssigned) {
    TestApp app;
    SceneObject* holder = app.World().CreateObject("Holder");
    // The holder stays inactive until IsTargetObjectSelf is cleared, so activation finds the flag
    // off and leaves the target null.
    holder->SetActive(false);
    auto* saver = holder->AddComponent<CGameObjectTransformSaverLoader>();
    saver->IsTargetObjectSelf = false;
    holder->SetActive(true);
    EXPECT_EQ(saver->TargetObject.Get(), nullptr);

    EXPECT_FALSE(saver->TakeAndSaveSnapshot(5));
    // The failed save must not leave a file behind, since a later load by that key would find it.
    EXPECT_FALSE(std::filesystem::exists(app.Data().Path() / "GameObjectHierarchy5.xml"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);

    app.Logs().Clear();
    saver->AssignHierarchyTransform(5, true, true, true);
    saver->AssignHierarchyToGameObject(5, nullptr, true, true, true);
    // One error per call and nothing else. No file exists for key 5, so a load attempt would have
    // added its "LoadSnapshot Failed" message; the missing target stops the call before that.
    EXPECT_EQ(app.Logs().Entries().size(), 2U);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(
        app.Logs().Has(LogLevel::Error, "PoseSaverLoader.GetAnimationTransformSaverLoader"));

    // A target that was destroyed reads as none.
    SceneObject* target = app.World().CreateObject("Target");
    saver->TargetObject = target;
    target->Destroy();
    // Runs a frame so that the destruction has taken effect before the handle is read.
    app.RunFrames(1);
    EXPECT_FALSE(saver->TakeAndSaveSnapshot(5));
}

}  // namespace
