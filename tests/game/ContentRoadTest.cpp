// The game's content played through the application core: the first level scene's road into
// the next scene, with nothing of a level scene left behind by the scene load, in both launch
// modes (the instant one through an override of the level shell in a copy of the content). The
// level is skipped from play; the road through the result screen is the autoplay road's.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/AppTestSupport.h"
#include "framework/TabToPlayReceiver.h"
#include "game/HeadlessScript.h"
#include "game/ProductSpecificApp.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

// Copies the game's content into `app`'s assets folder, every level scene's application
// object (built from the level shell) set to `mode`.
void CopyContent(testing_support::TestApp& app, EAppLaunchMode mode) {
    const std::filesystem::path to = app.Assets().Path();
    std::filesystem::copy(ENGINE_DEFAULT_ASSETS_DIR, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    for (const auto& file : std::filesystem::directory_iterator(to / "scenes")) {
        std::ifstream in(file.path());
        nlohmann::json scene = nlohmann::json::parse(in);
        in.close();
        for (nlohmann::json& object : scene["objects"]) {
            if (object.value("template", "") == "LevelShell") {
                object["components"]["CProductSpecificApp"]["fields"]["AppLaunchMode"] =
                    std::string(engine::EnumName(mode));
            }
        }
        std::ofstream(file.path()) << scene.dump(2);
    }
}

class ContentRoadTest : public ::testing::TestWithParam<EAppLaunchMode> {};

INSTANTIATE_TEST_SUITE_P(LaunchModes, ContentRoadTest, app_test::BothLaunchModes(),
                         app_test::LaunchModeName);

TEST_P(ContentRoadTest, TheFirstLevelLeadsToTheNextSceneAndOnlyTheStartUpObjectsSurvive) {
    CSOA::Reset();
    testing_support::TestApp app;
    CopyContent(app, GetParam());
    app.RegisterAllComponents();
    app.Rt().Registry().Add<CProductSpecificApp>();
    app.Rt().Registry().Add<CTabToPlayReceiver>();
    ASSERT_TRUE(app.Rt().Start().ok);

    std::string error;
    const auto menu = game::HeadlessScript::Parse("wait until menu", error);
    ASSERT_TRUE(menu.has_value()) << error;
    ASSERT_TRUE(menu->Run(app.Rt(), &app.Script()).ok);
    ASSERT_EQ(CAppBase::Instance->AppLaunchMode, GetParam());
    // The level's caption, progress bar and fever meter show only in play.
    const engine::SceneObject* caption =
        app.World().FindObject("App/Canvas/GamePlayPanel/RunModeAddOns/LevelText");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->ActiveInHierarchy());

    const auto script = game::HeadlessScript::Parse(
        "play; wait until WaitLevelFinish; press skip now; wait until menu; play; "
        "wait until WaitLevelFinish",
        error);
    ASSERT_TRUE(script.has_value()) << error;
    const game::HeadlessScript::Result r = script->Run(app.Rt(), &app.Script());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(app.World().CurrentScene().Name(), "Level2");
    EXPECT_EQ(r.final_state, EAppState::WaitLevelFinish);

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
