// The game's content played through the application core: the first level scene's road into
// the next scene, with nothing of a level scene left behind by the scene load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/TabToPlayReceiver.h"
#include "game/HeadlessScript.h"
#include "game/ProductSpecificApp.h"
#include "gameplay/StandInLevelProcessor.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

TEST(ContentRoadTest, TheFirstLevelLeadsToTheNextSceneAndOnlyTheStartUpObjectsSurvive) {
    CSOA::Reset();
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    app.Rt().Registry().Add<CProductSpecificApp>();
    app.Rt().Registry().Add<CTabToPlayReceiver>();
    app.Rt().Registry().Add<CStandInLevelProcessor>();
    ASSERT_TRUE(app.Rt().Start().ok);

    std::string error;
    const auto script = game::HeadlessScript::Parse(
        "play; wait until result; press next; wait until menu; play; wait until result", error);
    ASSERT_TRUE(script.has_value()) << error;
    const game::HeadlessScript::Result r = script->Run(app.Rt(), &app.Script());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(app.World().CurrentScene().Name(), "Level2");
    EXPECT_EQ(r.final_state, EAppState::Wait);

    // One application core lives: the level scene's objects went with their scene.
    EXPECT_EQ(app.World().FindAll<CAppBase>().size(), 1U);
    std::vector<std::string> kept;
    for (const engine::SceneObject* o : app.World().SurvivingObjects().Roots()) {
        kept.push_back(o->Name());
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"AdOverlay", "SubjectCreator", "SceneManager",
                                              "ErrorManager", "Ads", "Analytics", "RemoteConfig",
                                              "PerformanceAnalyzer", "AttributionSdk"}));
    app.Rt().Shutdown();
    CSOA::Reset();
}

}  // namespace
