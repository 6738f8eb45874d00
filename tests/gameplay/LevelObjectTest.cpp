// The game's level object: the level's content cached by tag in search order (inactive objects
// left out) and handed to the processor when the level becomes active, and the set-up errors
// that stop the load of a scene whose level cannot be played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/scene/SceneList.h"
#include "framework/LevelManagerBase.h"
#include "gameplay/ProductSpecificLevelObject.h"
#include "gameplay/WayPoint.h"
#include "library/FrameworkErrors.h"

namespace level_test {
namespace {

/// A level scene as a level manager loads it: the game manager, its templates and a level
/// manager on "App", one level "Level" with a camera rig. `@LEVEL@` are the level's
/// components, `@CONTENT@` its other children.
constexpr const char* kScene = R"JSON({"objects": [
  {"name": "App", "components": [{"type": "CProductSpecificGameManager"}, @TEMPLATES@,
                                 {"type": "CProductSpecificLevelManager"}]},
  @TEMPLATE_OBJECTS@,
  {"name": "Level", "tag": "Level", "components": [@LEVEL@], "children": [
    {"name": "Rig", "tag": "RigCamera", "components": [{"type": "CameraRig"}],
     "children": [{"name": "Shot", "components": [{"type": "VirtualCamera"}]}]},
    @CONTENT@]}]})JSON";

constexpr const char* kLevelComponents =
    R"({"type": "CProductSpecificLevelObject"}, {"type": "CProductSpecificLevelProcessor"})";

/// Content in an order that shows the search: each object before its children, children in
/// their order, inactive objects left out (not their children that are active themselves).
constexpr const char* kContent = R"JSON(
    {"name": "N1", "tag": "AINeutral", "components": [{"type": "CCheerleaderAINeutral"}],
     "children": [{"name": "N2", "tag": "AINeutral",
                   "components": [{"type": "CCheerleaderAINeutral"}]}]},
    {"name": "PlayerGroup", "tag": "PlayerGroup", "components": [{"type": "CPlayerGroup"}]},
    {"name": "Spare", "tag": "PlayerGroup", "components": [{"type": "CPlayerGroup"}]},
    {"name": "Rival1", "tag": "AIGroup", "components": [{"type": "NavAgent"},
      {"type": "CAIGroup"}, {"type": "CAbsoringController"}],
     "children": [{"name": "Leader", "components": [{"type": "CCheerleaderAIEnemy"}]}]},
    {"name": "Off", "active": false, "tag": "WayPoint", "components": [{"type": "CWayPoint"}],
     "children": [{"name": "Under", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]}]},
    {"name": "Streets", "children": [
      {"name": "W1", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]},
      {"name": "Rival2", "tag": "AIGroup", "components": [{"type": "NavAgent"},
        {"type": "CAIGroup"}, {"type": "CAbsoringController"}],
       "children": [{"name": "Leader", "components": [{"type": "CCheerleaderAIEnemy"}]}]},
      {"name": "W2", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]}]},
    {"name": "N3", "tag": "AINeutral", "components": [{"type": "CCheerleaderAINeutral"}]},
    {"name": "W3", "tag": "WayPoint", "components": [{"type": "CWayPoint"}]})JSON";

std::string Scene(const std::string& level = kLevelComponents,
                  const std::string& content = kContent,
                  const std::string& templates = kTemplates) {
    std::string text = Replaced(kScene, "@TEMPLATES@", templates);
    text = Replaced(text, "@TEMPLATE_OBJECTS@", kTemplateObjects);
    text = Replaced(text, "@LEVEL@", level);
    return Replaced(text, "@CONTENT@", content);
}

class LevelObjectTest : public ::testing::Test {
protected:
    void SetUp() override { app.RegisterAllComponents(); }

    /// Writes `text` as scenes/Broken.json and loads it through the scene list.
    void LoadFile(const std::string& text) {
        app.WriteAsset("scenes/Broken.json", text);
        app.World().SetSceneList(engine::SceneList(
            std::vector<engine::SceneListEntry>{{"Broken", "scenes/Broken.json"}}));
        const engine::LoadResult r = app.World().LoadSceneNow(0);
        ASSERT_TRUE(r.ok) << r.error;
    }
    /// The names of `objects`, in order.
    template <class T>
    static std::vector<std::string> Names(const std::vector<engine::Ref<T>>& objects) {
        std::vector<std::string> names;
        for (const engine::Ref<T>& o : objects) {
            names.push_back(o.Get() != nullptr ? o.Get()->Object().Name() : "(none)");
        }
        return names;
    }

    testing_support::TestApp app;
};

TEST_F(LevelObjectTest, ContentIsFoundByTagDepthFirstAndOnlyWhenActive) {
    app.LoadScene(Scene());
    auto* level = app.World().FindObject("Level")->GetComponent<CProductSpecificLevelObject>();
    auto* processor =
        app.World().FindObject("Level")->GetComponent<CProductSpecificLevelProcessor>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelProcessor.Get(), processor);
    // Loading cached the tags but handed nothing over: the level waits behind the menu.
    EXPECT_TRUE(processor->WayPoints.empty());
    EXPECT_FALSE(app.World().FindObject("Level")->ActiveSelf());

    CLevelManagerBase::Instance.Get()->LoadLevel();
    auto* manager = CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get();
    EXPECT_EQ(manager->LevelProcessor.Get(), processor);
    EXPECT_EQ(processor->PlayerGroup.Get(),
              app.World().FindObject("Level/PlayerGroup")->GetComponent<CPlayerGroup>());
    EXPECT_EQ(Names(processor->AIGroups), (std::vector<std::string>{"Rival1", "Rival2"}));
    EXPECT_EQ(Names(processor->NeutralAIs), (std::vector<std::string>{"N1", "N2", "N3"}));
    // "Under" is active itself, so it counts although its parent is off.
    EXPECT_EQ(Names(processor->WayPoints), (std::vector<std::string>{"Under", "W1", "W2", "W3"}));
    EXPECT_TRUE(app.World().FindObject("Level")->ActiveSelf());
}

// One runtime at a time: each case builds its own, so this test has no fixture.
TEST(LevelObjectSetupTest, ALevelThatCannotBePlayedStopsTheLoadNamingTheSceneFileAndTheLevel) {
    const std::string no_neutral_template =
        Replaced(kTemplates, "LevelTemplates/Neutral", "LevelTemplates/Pompon");
    const std::string only_neutral = Replaced(kTemplates, R"(,
                              {"Template": "LevelTemplates/Pompon"})",
                                              "");
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"no player group",
         Scene(kLevelComponents,
               Replaced(kContent, R"("tag": "PlayerGroup")", R"("tag": "Untagged")")),
         "has no object tagged \"PlayerGroup\""},
        {"player group without its component",
         Scene(
             kLevelComponents,
             Replaced(kContent, R"("tag": "PlayerGroup", "components": [{"type": "CPlayerGroup"}])",
                      R"("tag": "PlayerGroup")")),
         "\"PlayerGroup\" object 'Level/PlayerGroup' has no CPlayerGroup"},
        {"the stand-in processor",
         Scene(R"({"type": "CProductSpecificLevelObject"}, {"type": "CStandInLevelProcessor"})"),
         "its level processor is a CStandInLevelProcessor, not a CProductSpecificLevelProcessor"},
        {"no processor", Scene(R"({"type": "CProductSpecificLevelObject"})"),
         "it has no level processor"},
        {"the framework's game manager",
         Replaced(Scene(), R"({"type": "CProductSpecificGameManager"})",
                  R"({"type": "CGameManagerBase"})"),
         "the game manager on 'App' is a CGameManagerBase, not a CProductSpecificGameManager"},
        {"no waypoint",
         Scene(kLevelComponents,
               Replaced(kContent, R"("tag": "WayPoint")", R"("tag": "Untagged")")),
         "it has 0 active objects tagged \"WayPoint\""},
        {"one waypoint",
         Scene(kLevelComponents,
               Replaced(Replaced(Replaced(kContent, R"("name": "W1", "tag": "WayPoint")",
                                          R"("name": "W1")"),
                                 R"("name": "W2", "tag": "WayPoint")", R"("name": "W2")"),
                        R"("name": "Under", "tag": "WayPoint")", R"("name": "Under")")),
         "it has 1 active objects tagged \"WayPoint\"; neutrals need at least 2"},
        {"no template container", Scene(kLevelComponents, kContent, R"({"type": "AudioSource"})"),
         "has no CGenericGameObjectContainer"},
        {"no entry for the level type", Scene(R"({"type": "CProductSpecificLevelObject"},
                  {"type": "CProductSpecificLevelProcessor", "fields": {"LevelType": "Bandsman"}})"),
         "template container entry 1 is missing"},
        {"no neutral on the neutral template",
         Scene(kLevelComponents, kContent, no_neutral_template),
         "the template 'LevelTemplates/Pompon' at position 0 has no CCheerleaderAINeutral"},
        {"no pompon template", Scene(kLevelComponents, kContent, only_neutral),
         "has no pompon pickup template at position 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance = nullptr;
        testing_support::TestApp broken;
        broken.RegisterAllComponents();
        broken.WriteAsset("scenes/Broken.json", c.text);
        broken.World().SetSceneList(engine::SceneList(
            std::vector<engine::SceneListEntry>{{"Broken", "scenes/Broken.json"}}));
        try {
            broken.World().LoadSceneNow(0);
            ADD_FAILURE() << "the load went through";
        } catch (const CSetupError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("scene file 'scenes/Broken.json': level 'Level': "),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // The level was never started: nothing handed to the game manager, no processor made.
        if (auto* manager = CGameManagerBase::Instance.Get()) {
            EXPECT_EQ(manager->LevelProcessor.Get(), nullptr);
        }
        EXPECT_EQ(CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get(),
                  nullptr);
    }
}

TEST_F(LevelObjectTest, TheFeverProjectileTemplateMayBeMissingForNow) {
    LoadFile(Scene());
    EXPECT_NE(CLevelManagerBase::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace level_test
