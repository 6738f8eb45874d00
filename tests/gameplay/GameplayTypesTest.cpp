// Every gameplay and rivals component type is registered under its own name and builds from a
// scene file with its settings.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "rivals/CheerleaderAINeutral.h"
#include "support/TestApp.h"

namespace {

// Each name serves as the component type to build and as the name of the object that carries it.
// Both loops of the first test read this list, so a new type is covered once its name is added
// here.
constexpr std::string_view kGameplayTypes[] = {
    "CProductSpecificLevelProcessor",
    "CProductSpecificGameManager",
    "CProductSpecificLevelObject",
    "CBuilding",
    "CWayPoint",
    "CGroupBase",
    "CPlayerGroup",
    "CAIGroup",
    "CAbsoringController",
    "CAbsorbEffectController",
    "CEffectManager",
    "CPraymidBuilder",
    "CCheerleaderBase",
    "CCheerleaderPlayer",
    "CCheerleaderAIBase",
    "CCheerleaderAIEnemy",
    "CCheerleaderAINeutral",
    "CRunAnimState",
    "CCrowd",
};

TEST(GameplayTypesTest, EveryTypeBuildsFromASceneFile) {
    testing_support::TestApp app;
    app.RegisterAllComponents();
    std::string objects;
    for (const std::string_view type : kGameplayTypes) {
        // JSON allows no trailing comma, so the separator goes before every object but the first.
        if (!objects.empty()) {
            objects += ", ";
        }
        // No fields are given, so each component has to build from its defaults alone.
        objects += R"({"name": ")" + std::string(type) + R"(", "components": [{"type": ")" +
                   std::string(type) + R"("}]})";
    }
    app.LoadScene(R"({"objects": [)" + objects + "]}");
    // The components also have to get through two frames together without the settings and
    // references a real level would give them.
    app.RunFrames(2);

    for (const std::string_view type : kGameplayTypes) {
        SCOPED_TRACE(type);
        const engine::SceneObject* object = app.World().FindObject(type);
        ASSERT_NE(object, nullptr);
        // Exactly one component, so front() below is valid and is the one the scene asked for.
        ASSERT_EQ(object->Components().size(), 1U);
        EXPECT_EQ(object->Components().front()->TypeName(), type);
    }
}

TEST(GameplayTypesTest, SettingsAreReadUnderTheirNames) {
    testing_support::TestApp app;
    app.RegisterAllComponents();
    // No frame is run in this test, so the checks see the values just as loading left them.
    app.LoadScene(R"({"objects": [{"name": "Level", "components": [
        {"type": "CProductSpecificLevelProcessor",
         "fields": {"GameTimeSec": 12.5, "LevelType": "Bandsman", "CenterOfLevel": [1, 0, 2]}}]},
        {"name": "Neutral", "components": [{"type": "CCheerleaderAINeutral", "fields": {
         "CharacterMat": "Red", "SpeedMeterSec": 3,
         "TransparentMatNonAbsorbaleProcessRef": "Ghost"}}]}]})");
    const auto* level = app.World().FindObject("Level");
    ASSERT_NE(level, nullptr);
    const auto* processor = level->GetComponent<CProductSpecificLevelProcessor>();
    ASSERT_NE(processor, nullptr);
    EXPECT_FLOAT_EQ(processor->GameTimeSec, 12.5F);
    // The scene gives the enumeration value as text, and loading turns it into the enumerator.
    EXPECT_EQ(processor->LevelType, ELevelType::Bandsman);
    EXPECT_FLOAT_EQ(processor->CenterOfLevel.z, 2.0F);
    // Loading alone has to set the shared instance.
    EXPECT_EQ(CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get(),
              processor);

    const auto* neutral = app.World().FindObject("Neutral")->GetComponent<CCheerleaderAINeutral>();
    ASSERT_NE(neutral, nullptr);
    // The field is called CharacterMat in the scene, while the member with the Name suffix keeps
    // the text written there.
    EXPECT_EQ(neutral->CharacterMatName, "Red");
    EXPECT_FLOAT_EQ(neutral->SpeedMeterSec, 3.0F);
    EXPECT_EQ(neutral->TransparentMatNonAbsorbaleProcessRefName, "Ghost");
    // Not set in the scene, so this is the state a neutral starts in.
    EXPECT_EQ(neutral->NeutralAIState, ENeutralAIState::Idle);
}

}  // namespace
