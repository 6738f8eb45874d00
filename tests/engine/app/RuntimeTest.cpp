// The runtime: start-up from the assets folder, frames until a condition, preferences across a
// restart.

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "support/TempDir.h"

namespace {

// Builds whole runtimes on temporary folders and checks start-up, frame stepping and stored
// preferences from the outside. The folders are declared before the runtime that uses them, so
// they are destroyed after it. Start reports failure through its result, which is why the tests
// look at that before they touch the world.
TEST(RuntimeTest, StartsTheFirstSceneOfTheListAndRunsUntilACondition) {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    // The file next.json is listed but not written, so the start has to succeed without its
    // contents.
    assets.Write("scenes.json", R"({"scenes": [{"name": "Boot", "file": "boot.json"},
                                               {"name": "Next", "file": "next.json"}]})");
    assets.Write("boot.json", R"({"objects": [{"name": "Root"}]})");
    engine::Runtime rt(
        engine::RuntimeSettings{.assets_dir = assets.Path(), .data_dir = data.Path()});
    const engine::LoadResult r = rt.Start();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(rt.GetWorld().CurrentScene().BuildIndex(), 0);
    EXPECT_EQ(rt.GetWorld().CurrentScene().Name(), "Boot");
    EXPECT_NE(rt.GetWorld().FindObject("Root"), nullptr);
    // Fifty frames of 0.02 s reach one second. The small tolerance is there because summed
    // floating-point steps can end just below 1.0, which would cost one more frame.
    EXPECT_TRUE(rt.RunUntil([&] { return rt.GetClock().GameTime() >= 1.0 - 1e-6; }, 100));
    EXPECT_EQ(rt.GetClock().FrameCount(), 50);
    // A condition that stays false uses up the limit of 3 frames and gives false, moving the count
    // from 50 to 53.
    EXPECT_FALSE(rt.RunUntil([] { return false; }, 3));
    EXPECT_EQ(rt.GetClock().FrameCount(), 53);
}

TEST(RuntimeTest, PreferencesSurviveARestart) {
    testing_support::TempDir data;
    {
        // The inner scope destroys the first runtime before the second one opens the same folder,
        // so the values can only come from storage.
        engine::Runtime rt(engine::RuntimeSettings{.data_dir = data.Path() / "nested"});
        ASSERT_TRUE(rt.Prefs().IsPersistent());
        rt.Prefs().SetInt("TotalCoins", 50);
        rt.Prefs().SetString("AppVersionKey", "1.0.0");
    }
    engine::Runtime rt(engine::RuntimeSettings{.data_dir = data.Path() / "nested"});
    EXPECT_EQ(rt.Prefs().GetInt("TotalCoins"), 50);
    EXPECT_EQ(rt.Prefs().GetString("AppVersionKey"), "1.0.0");
    EXPECT_EQ(rt.Folders().PersistentData(), data.Path() / "nested");
}

TEST(RuntimeTest, MissingSceneListIsAClearError) {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    // The assets folder exists but is empty, so the error must name the file that was looked for.
    engine::Runtime rt(
        engine::RuntimeSettings{.assets_dir = assets.Path(), .data_dir = data.Path()});
    const engine::LoadResult r = rt.Start();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("scenes.json"), std::string::npos) << r.error;
}

}  // namespace
