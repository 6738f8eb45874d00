// A level whose AI group lacks its navigation agent, its absorbing controller or its leader
// cannot be played: the load stops with a message naming the scene file and the group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneList.h"
#include "gameplay/LevelTestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using level_test::Replaced;

/// A level scene as the level manager loads it; `@RIVAL@` is the AI group's object.
constexpr const char* kScene = R"JSON({"objects": [
  {"name": "App", "components": [{"type": "CProductSpecificGameManager"}, @TEMPLATES@,
                                 {"type": "CProductSpecificLevelManager"}]},
  @TEMPLATE_OBJECTS@,
  {"name": "Level", "tag": "Level", "components": [{"type": "CProductSpecificLevelObject"},
                                                   {"type": "CProductSpecificLevelProcessor"}],
   "children": [
    {"name": "Rig", "tag": "RigCamera", "components": [{"type": "CameraRig"}],
     "children": [{"name": "Shot", "components": [{"type": "VirtualCamera"}]}]},
    {"name": "PlayerGroup", "tag": "PlayerGroup", "components": [{"type": "CPlayerGroup"}]},
    {"name": "W1", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]},
    {"name": "W2", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]},
    @RIVAL@]}]})JSON";

// A group with every required part. The leader sits two levels down (Rival/Body/Leader), so this
// loads only if the leader is looked for below the direct children. The cases below cut exact
// pieces out of this text, so a change of spacing or order here has to be repeated there.
constexpr const char* kRival = R"JSON(
    {"name": "Rival", "tag": "AIGroup", "components": [{"type": "NavAgent"}, {"type": "CAIGroup"},
      {"type": "CAbsoringController"}, {"type": "CPraymidBuilder"}],
     "children": [{"name": "Body", "children": [
       {"name": "Leader", "components": [{"type": "CCheerleaderAIEnemy"}]}]}]})JSON";

// `rival` must be a single JSON object with no trailing comma, because its placeholder is the last
// entry of the level's children. It is filled in last, so its own text is not searched for the
// other placeholders.
std::string Scene(const std::string& rival) {
    std::string text = Replaced(kScene, "@TEMPLATES@", level_test::kTemplates);
    text = Replaced(text, "@TEMPLATE_OBJECTS@", level_test::kTemplateObjects);
    return Replaced(text, "@RIVAL@", rival);
}

/// Loads `text` as scenes/Rivals.json; the set-up error's message, or "" when it loaded.
std::string LoadError(const std::string& text) {
    // This static outlives each TestApp, and the test calls this function six times, so it is
    // cleared before the next level is loaded.
    CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance = nullptr;
    testing_support::TestApp app;
    app.RegisterAllComponents();
    app.WriteAsset("scenes/Rivals.json", text);
    // The list has one entry, hence index 0 in the load below; its path must match the asset just
    // written.
    app.World().SetSceneList(
        engine::SceneList(std::vector<engine::SceneListEntry>{{"Rivals", "scenes/Rivals.json"}}));
    try {
        // A load can fail in two ways: a CSetupError gives its message to the caller, while a
        // result that is not ok fails the test here and still returns "".
        const engine::LoadResult r = app.World().LoadSceneNow(0);
        EXPECT_TRUE(r.ok) << r.error;
    } catch (const CSetupError& e) {
        return e.what();
    }
    return "";
}

TEST(AIGroupSetupTest, AnAIGroupMissingAPartStopsTheLoadNamingTheFileAndTheGroup) {
    // Checked first, so that an error in the cases below comes from the part taken out and not
    // from the rest of the scene.
    EXPECT_EQ(LoadError(Scene(kRival)), "") << "a complete AI group (its leader deeper down)";

    struct Case {
        const char* what;
        std::string rival;
        const char* message;
    };
    // Each removal takes a comma along with the component, so the scene stays valid JSON; without
    // its components the leader becomes {"name": "Leader"}. The wrong-leader case swaps only the
    // type and keeps the object.
    const Case cases[] = {
        {"no CAIGroup", Replaced(kRival, R"({"type": "CAIGroup"},)", ""),
         "its \"AIGroup\" object 'Level/Rival' has no CAIGroup"},
        {"no navigation agent", Replaced(kRival, R"({"type": "NavAgent"},)", ""),
         "its \"AIGroup\" object 'Level/Rival' has no NavAgent"},
        {"no absorbing controller", Replaced(kRival, R"({"type": "CAbsoringController"},)", ""),
         "its \"AIGroup\" object 'Level/Rival' has no CAbsoringController"},
        {"a leader that is not an AI group's",
         Replaced(kRival, "CCheerleaderAIEnemy", "CCheerleaderBase"),
         "its \"AIGroup\" object 'Level/Rival' has no leader (a CCheerleaderAIEnemy"},
        {"no leader at all",
         Replaced(kRival, R"(, "components": [{"type": "CCheerleaderAIEnemy"}])", ""),
         "its \"AIGroup\" object 'Level/Rival' has no leader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = LoadError(Scene(c.rival));
        // The message is matched in two pieces, so wording after the group's part can change
        // without breaking the test.
        EXPECT_NE(message.find("scene file 'scenes/Rivals.json': level 'Level': "),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
