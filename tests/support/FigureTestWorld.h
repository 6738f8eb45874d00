#pragma once
// Small worlds for the figure, pyramid and neutral tests: the repository's assets (the
// cheerleader's animation graph and the material library), every game component registered,
// and figures written as scene objects.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/Map.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "gameplay/PyramidIdleHandUp.h"
#include "gameplay/WayPoint.h"
#include "rivals/NeutralAIContainer.h"
#include "support/TestApp.h"

namespace figure_test {

/// Repository assets, game components.
inline testing_support::TestAppOptions RepoAssets() {
    return {.temp_assets = false};
}

/// A figure object: an animator playing the cheerleader graph, a figure renderer with the
/// materials `materials` (a JSON list), and the component `type` with `fields` (a JSON object),
/// then `extra` components and `children` (JSON lists' contents, may be empty).
inline std::string FigureJson(std::string_view name, std::string_view type,
                              std::string_view fields = "{}",
                              std::string_view materials = R"(["NeutralWhite", "Skin", "Hair"])",
                              std::string_view extra = "", std::string_view children = "") {
    // Appended piece by piece: g++ 12 warns falsely on chains of `literal + std::string`.
    std::string json = R"({"name": ")";
    json += name;
    json += R"(", "components": [{"type": "Animator", "fields": {"Graph": "Cheerleader"}}, )";
    json += R"({"type": "FigureRenderer", "fields": {"Materials": )";
    json += materials;
    json += R"(}}, {"type": ")";
    json += type;
    json += R"(", "fields": )";
    json += fields;
    json += "}";
    if (!extra.empty()) {
        json += ", ";
        json += extra;
    }
    json += "]";
    if (!children.empty()) {
        json += R"(, "children": [)";
        json += children;
        json += "]";
    }
    json += "}";
    return json;
}

/// `prefix` followed by `i`: "F" and 3 give "F3".
inline std::string Numbered(std::string_view prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

/// The component `T` of the object at `path`; fails the test when it is missing.
template <class T>
T* Find(testing_support::TestApp& app, std::string_view path) {
    engine::SceneObject* object = app.World().FindObject(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
}

/// The pyramid pose the figure's animator parameters show: the hand booleans, or `NoHand` when
/// none is raised.
inline EPyramidIdleHandUp PoseOf(const CCheerleaderBase& figure) {
    const engine::Animator* a = figure.mAnimator.Get();
    if (a == nullptr) {
        ADD_FAILURE() << "no animator";
        return EPyramidIdleHandUp::NoHand;
    }
    if (a->GetBool("TwoHandedIdle")) {
        return EPyramidIdleHandUp::TwoHanded;
    }
    if (a->GetBool("LeftHandedIdle")) {
        return EPyramidIdleHandUp::LeftHanded;
    }
    if (a->GetBool("RightHandedIdle")) {
        return EPyramidIdleHandUp::RightHanded;
    }
    return EPyramidIdleHandUp::NoHand;
}

/// A neutral cheerleader: the figure with the see-through templates of the material library,
/// a navigation agent and a kinematic rigid body; `fields` are more settings of the neutral
/// (JSON members, may be empty).
inline std::string NeutralJson(std::string_view name, std::string_view fields = "",
                               std::string_view children = "") {
    std::string settings =
        R"({"TransparentMatNonAbsorbaleProcessRef": "NeutralWhiteSeeThrough",
            "TransparentMainMatNonAbsorbaleProcessRef": "SkinSeeThrough")";
    if (!fields.empty()) {
        settings += ", ";
        settings += fields;
    }
    settings += "}";
    return FigureJson(name, "CCheerleaderAINeutral", settings,
                      R"(["NeutralWhite", "Skin", "Hair"])",
                      R"({"type": "NavAgent", "fields": {"Acceleration": 1000}},
                         {"type": "RigidBody", "fields": {"IsKinematic": true}})",
                      children);
}

/// A level for neutrals: a level processor (of `level_type`) first, 40 x 40 m of walkable
/// ground centred on the origin, waypoints "W0" (-10, 0, -10), "W1" (10, 0, -10) and "W2"
/// (0, 0, 10), then `objects` (JSON list contents).
inline std::string NeutralLevelJson(std::string_view objects,
                                    std::string_view level_type = "Cheerleader") {
    std::string scene = R"({"objects": [{"name": "Level", "components": [
        {"type": "CProductSpecificLevelProcessor", "fields": {"LevelType": ")";
    scene += level_type;
    scene += R"("}}]},
        {"name": "Ground", "components": [{"type": "NavGeometry", "fields": {"Size": [40, 0, 40]}}]},
        {"name": "W0", "position": [-10, 0, -10], "components": [{"type": "CWayPoint"}]},
        {"name": "W1", "position": [10, 0, -10], "components": [{"type": "CWayPoint"}]},
        {"name": "W2", "position": [0, 0, 10], "components": [{"type": "CWayPoint"}]})";
    if (!objects.empty()) {
        scene += ", ";
        scene += objects;
    }
    scene += "]}";
    return scene;
}

/// What the level processor does at the start of play for neutrals, done by hand: the map gets
/// the waypoints "W0" to "W2" and the processor its neutral container over `NeutralAIs`.
inline CNeutralAIContainer& StartNeutralLevel(testing_support::TestApp& app) {
    auto* level = Find<CProductSpecificLevelProcessor>(app, "Level");
    CMap::GetInstance().SetWayPoints(
        {Find<CWayPoint>(app, "W0"), Find<CWayPoint>(app, "W1"), Find<CWayPoint>(app, "W2")});
    level->NeutralAIContainer = std::make_unique<CNeutralAIContainer>(level->NeutralAIs);
    return *level->NeutralAIContainer;
}

}  // namespace figure_test
