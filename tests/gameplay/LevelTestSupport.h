#pragma once
// A small playable level for the level-play tests: the hub's subjects; the game's game manager
// with its template container (a neutral and a pompon pickup under key 0) and a gameplay UI
// that records the coins (its time text is "App/Time"); a level with the game's level processor,
// the player's group (two absorbed members on a two-floor pyramid) and one rival group of its
// leader alone, and two waypoints. The rival stands far away, so nothing is taken from anyone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/SOA.h"
#include "rivals/AIGroup.h"
#include "support/TestApp.h"

namespace level_test {

/// The game's gameplay UI, writing down where each flying coin starts instead of flying it.
class RecordingGamePlayUI : public CProductSpecificGamePlayUI {
    SCENE_COMPONENT(RecordingGamePlayUI)
public:
    std::vector<engine::Vec3> coin_starts;
    void StartPointCollectAnim(const engine::Vec3& position, int reward,
                               const engine::Vec3& /*screen_offset*/, bool sound) override {
        EXPECT_EQ(reward, 1);
        EXPECT_TRUE(sound);
        coin_starts.push_back(position);
    }
};

/// The level's objects: `@TIME@` is the processor's `GameTimeSec`.
inline constexpr const char* kLevelObjects = R"JSON(
  {"name": "Level", "components": [
    {"type": "CProductSpecificLevelProcessor", "fields": {"GameTimeSec": @TIME@}}],
   "children": [
    {"name": "PlayerGroup", "tag": "PlayerGroup", "components": [
      {"type": "NavAgent"}, {"type": "CPlayerGroup"}, {"type": "CAbsoringController"},
      {"type": "CPraymidBuilder"}],
     "children": [
      {"name": "Leader", "components": [{"type": "CCheerleaderPlayer"}]},
      {"name": "Member1", "position": [0.5, 0, 0], "components": [{"type": "CCheerleaderBase"}]},
      {"name": "Member2", "position": [0.25, 1.6, 0],
       "components": [{"type": "CCheerleaderBase"}]}]},
    {"name": "Rival", "tag": "AIGroup", "position": [60, 0, 60], "components": [
      {"type": "NavAgent"}, {"type": "CAIGroup"}, {"type": "CAbsoringController"},
      {"type": "CPraymidBuilder"}],
     "children": [{"name": "Leader", "components": [{"type": "CCheerleaderAIEnemy"}]}]},
    {"name": "WayPoint1", "tag": "WayPoint", "position": [-10, 0, 0],
     "components": [{"type": "CWayPoint"}]},
    {"name": "WayPoint2", "tag": "WayPoint", "position": [10, 0, 0],
     "components": [{"type": "CWayPoint"}]}]})JSON";

/// The template container (for the game manager's object) and the templates it names (a root
/// object of the scene).
inline constexpr const char* kTemplates = R"JSON(
  {"type": "CGenericGameObjectContainer", "fields": {"GameObjects": [
    {"Key": 0, "Variations": [{"Template": "LevelTemplates/Neutral"},
                              {"Template": "LevelTemplates/Pompon"}]}]}})JSON";
inline constexpr const char* kTemplateObjects = R"JSON(
  {"name": "LevelTemplates", "active": false, "children": [
    {"name": "Neutral", "components": [{"type": "CCheerleaderAINeutral"}]},
    {"name": "Pompon"}]})JSON";

/// `text` with every `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// The whole scene with `game_time_sec` of play.
inline std::string SceneText(float game_time_sec) {
    return std::string(R"JSON({"objects": [
  {"name": "Hub", "components": [{"type": "CSubjectCreator"}]},
  {"name": "App", "components": [
    {"type": "CProductSpecificGameManager"},
    {"type": "RecordingGamePlayUI", "fields": {"GameTimerText": "App/Time"}},)JSON") +
           kTemplates + R"JSON(],
   "children": [
    {"name": "Time", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},)JSON" +
           kTemplateObjects + "," +
           Replaced(kLevelObjects, "@TIME@", std::to_string(game_time_sec)) + "]}";
}

/// The level scene, loaded; the game manager plays the level once `Start` is called.
class LevelTest : public ::testing::Test {
protected:
    explicit LevelTest(const testing_support::TestAppOptions& options = {}) : app(options) {}

    void SetUp() override { CSOA::Reset(); }
    void TearDown() override { CSOA::Reset(); }

    /// Loads the scene with `game_time_sec`, hands the processor to the game manager and
    /// stacks the two members onto the player's pyramid (absorbed: the group's size is 3).
    void Load(float game_time_sec) {
        app.RegisterAllComponents();
        app.Rt().Registry().Add<RecordingGamePlayUI>();
        app.LoadScene(SceneText(game_time_sec));
        Bind();
    }
    /// The same objects found again after the scene was built by the caller.
    void Bind() {
        manager = CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get();
        ASSERT_NE(manager, nullptr);
        processor = CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
        ASSERT_NE(processor, nullptr);
        player = Find("Level/PlayerGroup")->GetComponent<CPlayerGroup>();
        ASSERT_NE(player, nullptr);
        manager->LevelProcessor = processor;
        processor->PlayerGroup = player;
        processor->AIGroups = {Find("Level/Rival")->GetComponent<CAIGroup>()};
        StackMembers();
    }
    /// The leader on the ground floor with Member1, Member2 above: the pyramid's floors as the
    /// builder would hold them, and the two members as the absorbed stack.
    void StackMembers() {
        auto* leader = Find("Level/PlayerGroup/Leader")->GetComponent<CCheerleaderBase>();
        auto* m1 = Find("Level/PlayerGroup/Member1")->GetComponent<CCheerleaderBase>();
        auto* m2 = Find("Level/PlayerGroup/Member2")->GetComponent<CCheerleaderBase>();
        CPraymidBuilder* pyramid = player->Object().GetComponent<CPraymidBuilder>();
        pyramid->Floors.clear();
        pyramid->Floors.emplace_back(0, 0.0F);
        pyramid->Floors.emplace_back(1, 1.6F);
        pyramid->Floors[0].Cheerleaders->emplace_back(leader);
        pyramid->Floors[0].Cheerleaders->emplace_back(m1);
        pyramid->Floors[1].Cheerleaders->emplace_back(m2);
        CAbsoringController* absorbing = player->Object().GetComponent<CAbsoringController>();
        absorbing->AddedCheerleaders = {m1, m2};
    }
    /// Starts the level and runs the frames that bring the game manager into `Run`; the next
    /// frame is the processor's first step.
    void Start() {
        manager->StartLevel();
        app.RunFrames(2);
        ASSERT_EQ(manager->GameManagerState, EGameManagerState::Run);
        ASSERT_EQ(processor->LevelState, ELevelState::Init);
    }
    /// Runs frames until the level's outcome is set; false when it is not within `max_frames`.
    bool RunToOutcome(int max_frames = 500) {
        return app.RunUntil([this] { return manager->GetIsGameEnded(); }, max_frames);
    }
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneObject* found = app.World().FindObject(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    std::string TimeText() { return Find("App/Time")->GetComponent<engine::UiText>()->Text; }
    std::int64_t NextFrame() { return app.Rt().GetClock().FrameCount() + 1; }

    testing_support::TestApp app;
    CProductSpecificGameManager* manager = nullptr;
    CProductSpecificLevelProcessor* processor = nullptr;
    CPlayerGroup* player = nullptr;
};

}  // namespace level_test
