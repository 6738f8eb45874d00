// Class-wide instances are weak handles: a scene load leaves none dangling, and what survives
// the load stays reachable.

#include <gtest/gtest.h>

#include "framework/ErrorManagerBase.h"
#include "framework/UserPersistentData.h"
#include "library/ObjectPoolingSystem.h"
#include "support/TestApp.h"

namespace {

// Loads a scene whose components publish themselves through class-wide Instance handles, then
// switches to an empty scene and reads the handles again. The user data and pooling handles must
// turn null, while the error manager must survive the switch.
TEST(InstanceHandlesTest, SceneLoadClearsSceneInstancesAndKeepsSurvivors) {
    testing_support::TestApp app;
    app.RegisterAllComponents();
    app.WriteAsset("scenes/Level.json", R"({"objects": [
      {"name": "App", "components": [{"type": "CUserPersistentData"},
                                     {"type": "CObjectPoolingSystem"}]},
      {"name": "Errors", "components": [{"type": "CErrorManagerBase"}]}]})");
    app.WriteAsset("scenes/Empty.json", R"({"objects": []})");
    app.World().SetSceneList(
        engine::SceneList({{"Level", "scenes/Level.json"}, {"Empty", "scenes/Empty.json"}}));
    ASSERT_TRUE(app.World().LoadSceneNow(0).ok);
    ASSERT_NE(CUserPersistentData::Instance.Get(), nullptr);
    ASSERT_NE(CObjectPoolingSystem::Instance.Get(), nullptr);
    CErrorManagerBase* errors = CErrorManagerBase::Instance.Get();
    ASSERT_NE(errors, nullptr);

    // The request only schedules the load; the frame that follows carries it out.
    ASSERT_TRUE(app.World().RequestLoadScene("Empty"));
    app.RunFrames(1);
    EXPECT_EQ(CUserPersistentData::Instance.Get(), nullptr);
    EXPECT_EQ(CObjectPoolingSystem::Instance.Get(), nullptr);
    // Compared with the pointer taken before the load, so a newly created replacement would not
    // pass as the survivor.
    EXPECT_EQ(CErrorManagerBase::Instance.Get(), errors);
}

}  // namespace
