// The tagged cache: search order, lists by tag, entries of either kind and the errors of the
// wrong kind or position, stale entries, activation, destruction by tag and cloning.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "library/FrameworkErrors.h"
#include "library/TaggedObjectCacher.h"
#include "support/TestApp.h"

using engine::SceneObject;

namespace {

// Component that tells the objects of the level apart: Value is 1 on A, 2 on A1, 3 on B and 4 on
// B1, so a list of values shows which objects were found and in what order.
class Probe : public engine::Component {
    SCENE_COMPONENT(Probe)
public:
    int Value = 0;
    // Ties the "Value" entry of the scene text to the member, so that loading the level fills it
    // in.
    static void Bind(auto& b) { b.Field("Value", &Probe::Value); }
};

// A second component type, carried only by C1. It gives C1 a component that is not a Probe and
// serves as the wrong type in the mismatch tests.
class Other : public engine::Component {
    SCENE_COMPONENT(Other)
};

// The level itself carries the tag too: the search must not test it.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level", "tag": "WayPoint", "position": [10, 0, 0], "rotation": [0, 90, 0],
   "children": [
    {"name": "A", "tag": "WayPoint", "position": [1, 0, 0],
     "components": [{"type": "Probe", "fields": {"Value": 1}}],
     "children": [{"name": "A1", "tag": "WayPoint", "position": [0, 0, 2],
                   "components": [{"type": "Probe", "fields": {"Value": 2}}]}]},
    {"name": "B", "tag": "WayPoint", "active": false,
     "components": [{"type": "Probe", "fields": {"Value": 3}}],
     "children": [{"name": "B1", "tag": "WayPoint",
                   "components": [{"type": "Probe", "fields": {"Value": 4}}]}]},
    {"name": "C", "tag": "Waypoint", "children": [
      {"name": "C1", "tag": "WayPoint", "position": [0, 3, 0],
       "components": [{"type": "Other"}]}]}]},
  {"name": "Elsewhere", "tag": "WayPoint"}
]})";

// Loads the level for each test and offers two empty caches, one meant for scene objects and one
// for Probe components, so that a test can hold both kinds under the same tag without mixing them
// in one list.
class TaggedObjectCacherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both types are registered before the load, because the scene text refers to them by
        // name.
        app.Rt().Registry().Add<Probe>();
        app.Rt().Registry().Add<Other>();
        app.LoadScene(kLevel);
        level = app.World().FindObject("Level");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use level
        // without a check.
        ASSERT_NE(level, nullptr);
    }

    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> out;
        for (const SceneObject* o : objects) {
            // A null entry becomes "-", which keeps its position visible in the comparison.
            out.push_back(o == nullptr ? "-" : o->Name());
        }
        return out;
    }
    static std::vector<int> Values(const std::vector<Probe*>& probes) {
        std::vector<int> out;
        for (const Probe* p : probes) {
            // -1 stands for a null entry; no Probe in the level has that value.
            out.push_back(p == nullptr ? -1 : p->Value);
        }
        return out;
    }
    // Compares with a tolerance, as the level is turned by 90 degrees and world positions pick up
    // rounding.
    static void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4F);
        EXPECT_NEAR(a.y, b.y, 1e-4F);
        EXPECT_NEAR(a.z, b.z, 1e-4F);
    }

    testing_support::TestApp app;
    SceneObject* level = nullptr;
    CTaggedObjectCacher cacher;      // scene-object entries
    CTaggedObjectCacher components;  // component entries (Probe)
};

TEST_F(TaggedObjectCacherTest, CachesActiveTaggedDescendantsDepthFirst) {
    // The walk starts below level and visits a parent before its children, so A1 comes before B1.
    // Elsewhere has the tag but lies outside level and is not found.
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    // B is inactive itself (skipped) but its children are searched; C's tag differs in case.
    const std::vector<std::string> order = {"A", "A1", "B1", "C1"};
    EXPECT_EQ(Names(cacher.GetAll<SceneObject>("WayPoint")), order);
    EXPECT_EQ(Names(CTaggedObjectCacher::FindChildObjectsWithTag(*level, "WayPoint")), order);
    EXPECT_EQ(cacher.GetGameObjectAtForGivenTag("WayPoint", 3)->Name(), "C1");
    EXPECT_EQ(cacher.GetAt<SceneObject>("WayPoint", 1)->Name(), "A1");
    EXPECT_EQ(cacher.GetComponentOfGameObjectAtForGivenTag<Probe>("WayPoint", 2)->Value, 4);
    // C1 has the tag but no Probe: it keeps its place as a null, shown as -1, so positions match
    // the object list.
    EXPECT_EQ(Values(cacher.GetComponentsOfGameObjectAtForGivenTag<Probe>("WayPoint")),
              (std::vector<int>{1, 2, 4, -1}));

    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");  // appends
    // The same four objects are listed twice: 4 + 4 = 8. Caching a tag again does not replace its
    // list.
    EXPECT_EQ(cacher.GetObjectsOfGivenTag("WayPoint").size(), 8U);
}

TEST_F(TaggedObjectCacherTest, ATagNeverCachedGivesAnEmptyListThatExistsFromThenOn) {
    EXPECT_EQ(cacher.ObjectsMap.count("Coin"), 0U);
    // Asking for the list is what creates it, so this lookup changes the map. The reference is
    // expected to stay valid while other tags are added.
    CTaggedObjectCacher::EntryList& list = cacher.GetObjectsOfGivenTag("Coin");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(cacher.ObjectsMap.count("Coin"), 1U);
    EXPECT_EQ(&cacher.GetObjectsOfGivenTag("Coin"), &list);
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");  // other tags leave it alone
    EXPECT_EQ(&cacher.GetObjectsOfGivenTag("Coin"), &list);
    EXPECT_TRUE(cacher.GetAll<Probe>("Coin").empty());
    EXPECT_TRUE(cacher.CloneAllGameObjectsForGivenTag("Coin", true, false).empty());
}

TEST_F(TaggedObjectCacherTest, ComponentEntriesAndEmptyOnes) {
    // Stores one entry for each tagged object, with or without a Probe, so position 3 exists and
    // is null for C1.
    cacher.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    EXPECT_EQ(Values(cacher.GetAll<Probe>("WayPoint")), (std::vector<int>{1, 2, 4, -1}));
    EXPECT_EQ(cacher.GetAt<Probe>("WayPoint", 0), level->Find("A")->GetComponent<Probe>());
    EXPECT_EQ(cacher.GetAt<Probe>("WayPoint", 3), nullptr);  // C1 has no Probe
    // An entry can also be read through its base type; the match is not limited to the exact class
    // that was cached.
    EXPECT_EQ(cacher.GetAt<engine::Component>("WayPoint", 1)->Object().Name(), "A1");
}

TEST_F(TaggedObjectCacherTest, EntriesOfTheWrongKindAreTypeErrors) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    components.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    // Pairs a label with a call that asks for the wrong kind. The calls run later in the loop, and
    // SCOPED_TRACE adds the label to a failure so that the case can be told from its neighbours.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"GetAt component of an object", [&] { cacher.GetAt<Probe>("WayPoint", 0); }},
        {"GetAll components of objects", [&] { cacher.GetAll<Probe>("WayPoint"); }},
        {"GetAt object of a component", [&] { components.GetAt<SceneObject>("WayPoint", 0); }},
        {"GetAt other component type", [&] { components.GetAt<Other>("WayPoint", 0); }},
        {"object at", [&] { components.GetGameObjectAtForGivenTag("WayPoint", 0); }},
        {"component of object at",
         [&] { components.GetComponentOfGameObjectAtForGivenTag<Probe>("WayPoint", 0); }},
        {"components of objects",
         [&] { components.GetComponentsOfGameObjectAtForGivenTag<Probe>("WayPoint"); }},
        {"activate objects",
         [&] { components.SetActiveAllGameObjectForGivenTag("WayPoint", false); }},
        {"activate components",
         [&] { cacher.SetActiveAllComponentForGivenTag("WayPoint", false); }},
        {"clone objects",
         [&] { components.CloneAllGameObjectsForGivenTag("WayPoint", true, false); }},
        {"clone components",
         [&] { cacher.CloneAllComponentForGivenTag<Probe>("WayPoint", true, false); }},
        {"clone other component type",
         [&] { components.CloneAllComponentForGivenTag<Other>("WayPoint", true, false); }},
    };
    // Clones made without keeping the parent land at the scene root, so an unchanged root count
    // shows that none was made.
    const std::size_t roots = app.World().CurrentScene().Roots().size();
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        EXPECT_THROW(call(), CTypeMismatchError);
    }
    // Nothing was deactivated or cloned.
    EXPECT_TRUE(level->Find("A")->ActiveSelf());
    EXPECT_EQ(app.World().CurrentScene().Roots().size(), roots);
}

TEST_F(TaggedObjectCacherTest, AMixedListIsCheckedBeforeAnythingChanges) {
    // Positions 0 to 3 become objects and 4 to 7 components, all under one tag.
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    cacher.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    const std::size_t roots = app.World().CurrentScene().Roots().size();
    // If entries were checked one at a time while being changed, A to C1 would be inactive before
    // the component at position 4 raised the error. The whole list is checked first, so A stays
    // active.
    EXPECT_THROW(cacher.SetActiveAllGameObjectForGivenTag("WayPoint", false), CTypeMismatchError);
    EXPECT_THROW(cacher.CloneAllGameObjectsForGivenTag("WayPoint", true, false),
                 CTypeMismatchError);
    EXPECT_TRUE(level->Find("A")->ActiveSelf());
    EXPECT_EQ(app.World().CurrentScene().Roots().size(), roots);
    // Positions of the right kind still answer.
    EXPECT_EQ(cacher.GetGameObjectAtForGivenTag("WayPoint", 0)->Name(), "A");
    // Position 4 is the first component entry, the Probe of A with Value 1.
    EXPECT_EQ(cacher.GetAt<Probe>("WayPoint", 4)->Value, 1);
}

TEST_F(TaggedObjectCacherTest, PositionsOutsideTheListAreOutOfRange) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    // The list has positions 0 to 3, so 4 is one past the end; -1 is refused too and does not
    // count from the back.
    for (int ind : {4, -1}) {
        SCOPED_TRACE(ind);
        EXPECT_THROW(cacher.GetAt<SceneObject>("WayPoint", ind), std::out_of_range);
        EXPECT_THROW(cacher.GetGameObjectAtForGivenTag("WayPoint", ind), std::out_of_range);
        EXPECT_THROW(cacher.GetComponentOfGameObjectAtForGivenTag<Probe>("WayPoint", ind),
                     std::out_of_range);
    }
    // A tag that was not cached counts as an empty list, so even position 0 is outside it.
    EXPECT_THROW(cacher.GetAt<Probe>("Never", 0), std::out_of_range);
}

TEST_F(TaggedObjectCacherTest, DestroyedObjectsStayListedAndReadAsNone) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    components.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    // Only A1 is destroyed; its entries at position 1 stay, so the positions of B1 and C1 do not
    // shift.
    level->Find("A/A1")->Destroy();
    app.RunFrames(1);
    EXPECT_EQ(Names(cacher.GetAll<SceneObject>("WayPoint")),
              (std::vector<std::string>{"A", "-", "B1", "C1"}));
    // A stale entry reads as null and does not throw: the position is valid, the object is gone.
    // Callers must test the result.
    EXPECT_EQ(cacher.GetGameObjectAtForGivenTag("WayPoint", 1), nullptr);
    EXPECT_EQ(cacher.GetComponentOfGameObjectAtForGivenTag<Probe>("WayPoint", 1), nullptr);
    EXPECT_EQ(components.GetAt<Probe>("WayPoint", 1), nullptr);
    // Operations over the list skip the stale entry.
    cacher.SetActiveAllGameObjectForGivenTag("WayPoint", false);
    components.SetActiveAllComponentForGivenTag("WayPoint", false);
    // Three clones, of A, B1 and C1. The component list gives two, from A and B1, as it skips both
    // the stale A1 and the empty entry of C1.
    EXPECT_EQ(cacher.CloneAllGameObjectsForGivenTag("WayPoint", true, false).size(), 3U);
    EXPECT_EQ(components.CloneAllComponentForGivenTag<Probe>("WayPoint", true, false).size(), 2U);
}

TEST_F(TaggedObjectCacherTest, SetsTheCachedObjectsActiveOrInactive) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    components.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    cacher.SetActiveAllGameObjectForGivenTag("WayPoint", false);
    for (const char* path : {"A", "A/A1", "B/B1", "C/C1"}) {
        // Tests the object's own flag, not the one in the hierarchy: A1 would count as inactive
        // there merely because A is.
        EXPECT_FALSE(level->Find(path)->ActiveSelf()) << path;
    }
    // C was not cached, since its tag differs in case, so its own flag is untouched although its
    // child C1 was switched off.
    EXPECT_TRUE(level->Find("C")->ActiveSelf());
    // A component entry acts on the object that carries it, so A, A1 and B1 come back on.
    components.SetActiveAllComponentForGivenTag("WayPoint", true);  // C1's empty entry is skipped
    for (const char* path : {"A", "A/A1", "B/B1"}) {
        EXPECT_TRUE(level->Find(path)->ActiveSelf()) << path;
    }
    // Still off from the call on the object list, because the component list has nothing to switch
    // for C1.
    EXPECT_FALSE(level->Find("C/C1")->ActiveSelf());
}

TEST_F(TaggedObjectCacherTest, DestroysActiveTaggedDescendantsWithoutTouchingTheCache) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    // Taken before the destruction, because a Ref reads as null once its object is gone, where a
    // plain pointer would dangle.
    const engine::Ref<SceneObject> b(level->Find("B"));
    const engine::Ref<SceneObject> c1(level->Find("C/C1"));
    CTaggedObjectCacher::DestroyAllActiveChildsObjectsForGivenTag(*level, "WayPoint");
    app.RunFrames(1);
    EXPECT_EQ(c1.Get(), nullptr);
    ASSERT_NE(b.Get(), nullptr);  // inactive itself
    // B itself is passed over as inactive, but the search goes on below it and destroys B1.
    EXPECT_EQ(b->ChildCount(), 0U);
    EXPECT_NE(app.World().FindObject("Level"), nullptr);
    EXPECT_NE(app.World().FindObject("Elsewhere"), nullptr);
    // The tag and its four entries remain; they only read as null now, since the call works on the
    // scene and has no cache to update.
    EXPECT_EQ(cacher.ObjectsMap.size(), 1U);
    EXPECT_EQ(Names(cacher.GetAll<SceneObject>("WayPoint")),
              (std::vector<std::string>{"-", "-", "-", "-"}));
}

TEST_F(TaggedObjectCacherTest, ClonesCachedObjectsInPlaceAsSiblingsOrAtTheRoot) {
    cacher.CacheChildGameObjectsForGivenTag(*level, "WayPoint");
    components.CacheChildComponentsForGivenTag<Probe>(*level, "WayPoint");
    // Kept to compare by position: clones come back in the order of the cached list and are not
    // added to it.
    const std::vector<SceneObject*> sources = cacher.GetAll<SceneObject>("WayPoint");
    const std::vector<SceneObject*> siblings =
        cacher.CloneAllGameObjectsForGivenTag("WayPoint", false, true);
    ASSERT_EQ(siblings.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(sources[i]->Name());
        EXPECT_EQ(siblings[i]->Name(), "cloned " + sources[i]->Name());
        EXPECT_FALSE(siblings[i]->ActiveSelf());
        EXPECT_EQ(siblings[i]->Parent(), sources[i]->Parent());
        ExpectNear(siblings[i]->GetTransform().Position(), sources[i]->GetTransform().Position());
    }
    const std::vector<SceneObject*> roots =
        cacher.CloneAllGameObjectsForGivenTag("WayPoint", true, false);
    ASSERT_EQ(roots.size(), sources.size());
    // A1 sits under A, yet its clone has no parent. Its world position must still match, although
    // the offsets and the rotation of A and Level no longer apply to it.
    EXPECT_EQ(roots[1]->Parent(), nullptr);
    EXPECT_TRUE(roots[1]->ActiveInHierarchy());
    ExpectNear(roots[1]->GetTransform().Position(), sources[1]->GetTransform().Position());

    const std::vector<Probe*> probes =
        components.CloneAllComponentForGivenTag<Probe>("WayPoint", true, true);
    // Skipped entries leave no gap, so positions in this result need not match those in the cache.
    EXPECT_EQ(Values(probes), (std::vector<int>{1, 2, 4}));  // C1's empty entry is skipped
    EXPECT_EQ(probes[2]->Object().Name(), "cloned B1");
    // The clone is placed under B even though B is inactive, so it is not active in the hierarchy
    // despite the active flag.
    EXPECT_EQ(probes[2]->Object().Parent(), level->Find("B"));
    // The result holds the Probe on the new object, not the cached one, so changing it leaves the
    // source alone.
    EXPECT_NE(probes[0], components.GetAt<Probe>("WayPoint", 0));
}

}  // namespace
