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
#include "gameplay/PyramidIdleHandUp.h"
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

}  // namespace figure_test
