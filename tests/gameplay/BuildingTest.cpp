// See-through buildings: every seventh frame a building in the main camera's view turns
// see-through when the camera stands above it, stays so while in view, and gets its own
// material back once it leaves the view.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Building.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

using engine::Vec3;

class BuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app.RegisterAllComponents();
        // The shipped materials, so that the see-through one is the game's.
        app.LoadScene(R"({"objects": [
          {"name": "App", "components": [{"type": "CProductSpecificGameManager",
                                          "fields": {"BuildingsInvisMaterial": "BuildingSeeThrough"}}]},
          {"name": "Camera", "position": [0, 30, 0], "rotation": [90, 0, 0],
           "components": [{"type": "Camera"}]},
          {"name": "Building", "position": [0, 4, 0], "scale": [6, 8, 6], "components": [
            {"type": "MeshRenderer", "fields": {"MeshName": "Box", "Materials": ["BuildingCoral"]}},
            {"type": "CBuilding"}]}]})");
        building = app.World().FindObject("Building")->GetComponent<CBuilding>();
        renderer = app.World().FindObject("Building")->GetComponent<engine::MeshRenderer>();
        camera = app.World().FindObject("Camera");
    }
    void TearDown() override { CSOA::Reset(); }

    std::string Material() const { return renderer->GetMaterial(0)->Name(); }
    void MoveCamera(const Vec3& to) { camera->GetTransform().SetPosition(to); }

    testing_support::TestApp app{testing_support::TestAppOptions{.temp_assets = false}};
    CBuilding* building = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::SceneObject* camera = nullptr;
};

TEST_F(BuildingTest, TakesTheGameManagersSeeThroughMaterialAndItsOwn) {
    ASSERT_NE(building->InvisMaterial, nullptr);
    EXPECT_EQ(building->InvisMaterial->Name(), "BuildingSeeThrough");
    EXPECT_TRUE(building->InvisMaterial->IsTransparent());
    EXPECT_EQ(building->InitialMaterial->Name(), "BuildingCoral");
    EXPECT_FALSE(building->IsInvis);
}

TEST_F(BuildingTest, SeeThroughWhileTheCameraIsAboveAndUntilItLeavesTheView) {
    app.RunFrames(6);
    EXPECT_EQ(Material(), "BuildingCoral");  // the first test is on the seventh frame
    app.RunFrames(1);
    EXPECT_EQ(Material(), "BuildingSeeThrough");
    EXPECT_TRUE(building->IsInvis);

    // Off to the side, the building still in view: it stays see-through.
    MoveCamera(Vec3(8, 30, 0));
    app.RunFrames(7);
    EXPECT_EQ(Material(), "BuildingSeeThrough");

    // Out of view: its own material again, on the next seventh frame only.
    MoveCamera(Vec3(200, 30, 0));
    app.RunFrames(6);
    EXPECT_EQ(Material(), "BuildingSeeThrough");
    app.RunFrames(1);
    EXPECT_EQ(Material(), "BuildingCoral");
    EXPECT_FALSE(building->IsInvis);

    // In view again but the camera not above it: it keeps its material.
    MoveCamera(Vec3(8, 30, 0));
    app.RunFrames(14);
    EXPECT_EQ(Material(), "BuildingCoral");
}

}  // namespace
