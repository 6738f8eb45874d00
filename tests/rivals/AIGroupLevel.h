#pragma once
// A small level for the AI group's decisions: 60 x 60 m of walkable floor, the level processor,
// the AI group "AI" at the origin (its agent on the mesh, its leader a `CCheerleaderAIEnemy`),
// a rival "Rival" that is a plain group without an agent (it stays where a test puts it and
// decides nothing), optionally a neutral that never starts walking, and spare figures to hand
// to either group as members. Nobody absorbs anyone: only the groups' start handlers run, not
// the absorbing controllers'.
//
// The AI group's speed is 0 by default: it plans paths (its commands can be read) but stays at
// the origin, so distances are the ones the test sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/Time.h"
#include "rivals/AIGroup.h"
#include "rivals/NeutralAIContainer.h"
#include "support/TestApp.h"

namespace ai_test {

struct AILevelSpec {
    /// The AI group's `SpeedMeterSec`.
    float speed = 0.0F;
    /// Where the rival stands.
    engine::Vec3 rival{40.0F, 0.0F, 0.0F};
    /// A neutral at this place, or none.
    bool neutral = false;
    engine::Vec3 neutral_at{12.0F, 0.0F, 0.0F};
};

class AILevel {
public:
    AILevel(testing_support::TestApp& app, const AILevelSpec& spec = {}) : app_(app) {
        app.RegisterAllComponents();
        app.WriteAsset("materials.json",
                       R"({"Blue": [0.1, 0.2, 0.9, 1], "Grey": [0.5, 0.5, 0.5, 1]})");
        std::string spares;
        for (int i = 0; i < kSpares; ++i) {
            spares += R"(, {"name": "Spare)" + std::to_string(i) + R"(", "position": [)" +
                      std::to_string(100 + 2 * i) +
                      R"(, 0, 100], "components": [{"type": "CCheerleaderBase"}]})";
        }
        const std::string neutral =
            spec.neutral ? R"(, {"name": "Neutral", "tag": "AINeutral", "position": )" +
                               Vec(spec.neutral_at) +
                               R"(, "components": [{"type": "CCheerleaderAINeutral"}]})"
                         : std::string();
        app.LoadScene(R"({"objects": [{"name": "Level", "components": [
            {"type": "CProductSpecificLevelProcessor"}], "children": [
            {"name": "Floor", "components": [{"type": "NavGeometry",
              "fields": {"Size": [60, 0, 60]}}]},
            {"name": "AI", "tag": "AIGroup", "components": [
              {"type": "NavAgent", "fields": {"Acceleration": 1000}},
              {"type": "CAIGroup", "fields": {"SpeedMeterSec": )" +
                      std::to_string(spec.speed) + R"(}},
              {"type": "CAbsoringController"}, {"type": "CPraymidBuilder"}],
             "children": [{"name": "Leader", "components": [{"type": "CCheerleaderAIEnemy",
               "fields": {"CharacterMat": "Blue"}}]}]},
            {"name": "Rival", "position": )" +
                      Vec(spec.rival) + R"(, "components": [{"type": "CGroupBase"},
              {"type": "CAbsoringController"}, {"type": "CPraymidBuilder"}],
             "children": [{"name": "Leader", "components": [{"type": "CCheerleaderBase"}]}]})" +
                      neutral + spares + "]}]}");
        for (int i = 0; i < kSpares; ++i) {
            spares_.emplace_back(
                Find("Level/Spare" + std::to_string(i))->GetComponent<CCheerleaderBase>());
        }
        if (spec.neutral) {
            Level().NeutralAIs.emplace_back(
                Find("Level/Neutral")->GetComponent<CCheerleaderBase>());
        }
        // The mesh is built on the first frame.
        app.RunFrames(2);
    }

    engine::SceneObject* Find(const std::string& path) const {
        engine::SceneObject* found = app_.World().FindObject(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    CProductSpecificLevelProcessor& Level() const {
        return *Find("Level")->GetComponent<CProductSpecificLevelProcessor>();
    }
    CAIGroup& AI() const { return *Find("Level/AI")->GetComponent<CAIGroup>(); }
    CGroupBase& Rival() const { return *Find("Level/Rival")->GetComponent<CGroupBase>(); }
    void PlaceRival(const engine::Vec3& at) const { Rival().GetTransform().SetPosition(at); }

    /// Hands `count` spare figures to `group` as absorbed members.
    void Give(CGroupBase& group, int count) {
        for (int i = 0; i < count; ++i) {
            group.GetAbsoringController()->OnAbsorbCheerLeader(*spares_.at(next_spare_++).Get(),
                                                               false);
        }
    }

    /// The registries the level processor would make at the start of play, and both groups'
    /// start handlers.
    void StartPlay() {
        CProductSpecificLevelProcessor& level = Level();
        level.GroupContainer = std::make_unique<CGroupContainer>(
            std::vector<engine::Ref<CGroupBase>>{&AI(), &Rival()});
        level.NeutralAIContainer = std::make_unique<CNeutralAIContainer>(level.NeutralAIs);
        AI().OnGameStart();
        Rival().OnGameStart();
    }

    /// Runs `frames` frames (one decision step each) and returns the AI group's state after
    /// each.
    std::vector<EAIState> Run(int frames) {
        std::vector<EAIState> states;
        for (int i = 0; i < frames; ++i) {
            app_.RunFrames(1);
            states.push_back(AI().GetAIState());
        }
        return states;
    }
    /// Runs until the AI group is in `state` (at most `max_frames`); false when it never is.
    bool RunUntil(EAIState state, int max_frames) {
        return app_.RunUntil([this, state] { return AI().GetAIState() == state; }, max_frames);
    }

    static float Now() { return CTime::GetInstance().GetTime(); }

private:
    static constexpr int kSpares = 12;

    static std::string Vec(const engine::Vec3& v) {
        return nlohmann::json::array({v.x, v.y, v.z}).dump();
    }

    testing_support::TestApp& app_;
    std::vector<engine::Ref<CCheerleaderBase>> spares_;
    std::size_t next_spare_ = 0;
};

}  // namespace ai_test
