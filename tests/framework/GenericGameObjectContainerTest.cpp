// The template container: variations by key and position, uniform random picks, missing keys
// and variations, duplicate keys, the settings as a scene file names them.

#include "framework/GenericGameObjectContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "library/FrameworkErrors.h"
#include "support/TestApp.h"

namespace {

// Loads a container from scene JSON and checks how keys lead to template objects. The GameObjects
// list holds the settings, BuildMap turns it into GameObjectsMap, and lookups pick a variation by
// position or at random. The tests share the fixture's scene, so their expected names and counts
// follow from the JSON in SetUp.
class GenericGameObjectContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names the component by its type string, so the type must be registered before
        // the scene is loaded.
        app.Rt().Registry().Add<CGenericGameObjectContainer>();
        app.LoadScene(R"({"objects": [
          {"name": "Templates", "active": false, "children": [
            {"name": "Neutral"}, {"name": "Pompon"}, {"name": "Projectile"}, {"name": "Other"}]},
          {"name": "Game", "components": [{"type": "CGenericGameObjectContainer", "fields": {
            "ContainerId": 4,
            "GameObjects": [
              {"Key": 0, "Variations": [{"Template": "Templates/Neutral"},
                                        {"Template": "Templates/Pompon"},
                                        {"Template": "Templates/Projectile"}]},
              {"Key": 1, "Variations": [{"Template": "Templates/Other"}]},
              {"Key": 2, "Variations": []}]}}]}]})");
        container = app.World().FindObject("Game")->GetComponent<CGenericGameObjectContainer>();
        // A fatal failure in SetUp keeps the test body from running with a null container.
        ASSERT_NE(container, nullptr);
    }
    // A null object becomes "-", so a wrong lookup fails the comparison instead of crashing the
    // test.
    static std::string Name(const engine::SceneObject* o) { return o == nullptr ? "-" : o->Name(); }

    testing_support::TestApp app;
    CGenericGameObjectContainer* container = nullptr;
};

TEST_F(GenericGameObjectContainerTest, VariationsByKeyAndPosition) {
    EXPECT_EQ(container->ContainerId, 4);
    // Key 2 has no variations but still counts as an entry.
    EXPECT_EQ(container->GameObjectsMap.size(), 3U);
    EXPECT_EQ(Name(container->GetGameObject(0, 0)), "Neutral");
    EXPECT_EQ(Name(container->GetGameObject(0, 1)), "Pompon");
    EXPECT_EQ(Name(container->GetGameObject(0, 2)), "Projectile");
    EXPECT_EQ(Name(container->GetGameObject(1, 0)), "Other");
    // A missing key or an empty entry: none, whatever the position.
    EXPECT_EQ(container->GetGameObject(5, 0), nullptr);
    // Position 3 would throw for key 0, but an empty entry answers null before the position
    // matters.
    EXPECT_EQ(container->GetGameObject(2, 3), nullptr);
    EXPECT_EQ(container->GetRandomObject(5), nullptr);
    EXPECT_EQ(container->GetRandomObject(2), nullptr);
    // A position outside an entry's variations is an index error.
    EXPECT_THROW(container->GetGameObject(0, 3), std::out_of_range);
    EXPECT_THROW(container->GetGameObject(1, -1), std::out_of_range);
}

TEST_F(GenericGameObjectContainerTest, RandomPicksAreUniformOverTheKeysVariations) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Name(container->GetRandomObject(1)), "Other");
    }
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[Name(container->GetRandomObject(0))];
    }
    // A null pick would be counted under "-" and make a fourth name.
    ASSERT_EQ(seen.size(), 3U);
    for (const auto& [name, count] : seen) {
        // 3000 draws over three variations average 1000 each with a standard deviation of about
        // 26, so a margin of 150 rarely fails by chance.
        EXPECT_GT(count, 850) << name;
        EXPECT_LT(count, 1150) << name;
    }
}

TEST_F(GenericGameObjectContainerTest, DuplicateKeysAreRefused) {
    container->GameObjects.push_back(CGameObjectContainerEntries{.Key = 1});
    EXPECT_THROW(container->BuildMap(), CSetupError);
    // The map is the one built before.
    EXPECT_EQ(Name(container->GetGameObject(1, 0)), "Other");
    // Key 9 is unused, so the rebuild succeeds with 3 + 1 = 4 entries. Keys 0 to 2 from the
    // earlier build do not count as duplicates.
    container->GameObjects.back().Key = 9;
    container->BuildMap();
    EXPECT_EQ(container->GameObjectsMap.size(), 4U);
}

}  // namespace
