// Animation-graph files: the shorthands (sets, "any_but", "first_of" choices, "resets") play
// as written through an animator that names the file, and a broken file is rejected with a
// message naming the file and the element at fault.

#include "engine/anim/AnimGraphFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using nlohmann::json;
using ::testing::HasSubstr;

engine::FigurePose Stand(float) {
    return {};
}

// Raises the left arm from 90 at p = 0 to 170 at p = 1, with 130 halfway.
engine::FigurePose Wave(float p) {
    engine::FigurePose pose;
    pose.arm_left_raise = 90.0F + 80.0F * p;
    return pose;
}

/// A small graph: "Go" waves (left-handed when "Left" is up) from anything but a wave, and
/// lowers "Done"; "Done" ends the wave.
json WaveGraph() {
    // As written there are two transitions. The first expands into one per entry of its choice, in
    // that order, so Left is tested before the unconditional Wave; a set on the from side does not
    // add more. That makes three in the loaded graph.
    return json::parse(R"({
      "parameters": [
        {"name": "Go", "type": "trigger", "resets": ["Done"]},
        {"name": "Done", "type": "bool"},
        {"name": "Left", "type": "bool"}
      ],
      "layers": [{
        "name": "Base",
        "default_state": "Stand",
        "states": [
          {"name": "Stand", "motion": "TestStand", "length": 1},
          {"name": "Wave", "motion": "TestWave", "length": 0.5, "loop": false},
          {"name": "WaveLeft", "motion": "TestWave", "length": 0.5}
        ],
        "sets": {"waving": ["Wave", "WaveLeft"]},
        "choices": {"by hand": [{"when": ["Left"], "to": "WaveLeft"}, {"to": "Wave"}]},
        "transitions": [
          {"from": {"any_but": "waving"}, "to": {"first_of": "by hand"}, "when": ["Go"]},
          {"from": "waving", "to": "Stand", "when": ["Done"], "blend": 0}
        ]
      }]
    })");
}

class AnimGraphFileTest : public ::testing::Test {
protected:
    // Motions go into a static library and must be known before a graph that names them is loaded,
    // or the load fails with an unknown motion.
    AnimGraphFileTest() {
        // Names of their own: the game's motions are registered in the same run.
        engine::MotionLibrary::Register("TestStand", {.pose = &Stand});
        engine::MotionLibrary::Register("TestWave", {.pose = &Wave});
    }

    // Adds the animator to an inactive object so that Graph is set before activation, which is
    // when the file is loaded; the graph, or the report of a bad one, is there on return without a
    // frame being run. The asset must be written first. The world owns the animator.
    engine::Animator* AddAnimator(const std::string& name, const std::string& graph) {
        engine::SceneObject* obj = app.World().CreateObject(name);
        obj->SetActive(false);
        auto* a = obj->AddComponent<engine::Animator>();
        a->Graph = graph;
        obj->SetActive(true);
        return a;
    }

    testing_support::TestApp app;
};

TEST_F(AnimGraphFileTest, AGraphFilePlaysItsShorthandsThroughTheAnimator) {
    app.WriteAsset("anim/Wave.json", WaveGraph().dump());
    engine::Animator* a = AddAnimator("Waver", "Wave");
    ASSERT_EQ(a->CurrentGraph().name, "Wave");
    ASSERT_EQ(a->CurrentGraph().layers[0].transitions.size(), 3U);  // the choice expanded

    // Raised first so that the lowering by the Go trigger can be seen; it happens within
    // SetTrigger, before a frame runs.
    a->SetBool("Done", true);
    a->SetTrigger("Go");  // lowers "Done"
    EXPECT_FALSE(a->GetBool("Done"));
    app.RunFrames(1);
    EXPECT_EQ(a->StateName(), "Wave");  // "Left" is down: the choice's last entry
    a->SetTrigger("Go");
    app.RunFrames(1);
    EXPECT_EQ(a->StateName(), "Wave");  // not from a wave
    // No transition took the second Go, so it is cleared here; left set, it could start another
    // wave from Stand. Done is raised after it, since setting Go lowers Done.
    a->ResetTrigger("Go");
    a->SetBool("Done", true);
    app.RunFrames(1);
    EXPECT_EQ(a->StateName(), "Stand");
    EXPECT_FALSE(a->IsInTransition());  // "blend": 0

    a->SetBool("Left", true);
    // Done is still up from the step before; firing Go lowers it, so the new wave is not ended at
    // once.
    a->SetTrigger("Go");
    app.RunFrames(1);
    EXPECT_EQ(a->StateName(), "WaveLeft");
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning) + app.Logs().Count(LogLevel::Error), 0);
}

TEST_F(AnimGraphFileTest, ABrokenFileIsReportedOnceAndItsAnimatorsPlayNothing) {
    json graph = WaveGraph();
    // Index 1 is transition 2 in the message: elements are counted from 1 as the file lists them,
    // not as the choice expands them.
    graph["layers"][0]["transitions"][1]["to"] = "Sit";
    const std::string file = app.Assets().Write("anim/Broken.json", graph.dump()).string();
    engine::Animator* first = AddAnimator("First", "Broken");
    // The second animator names the same file: the load error is not logged again, but this
    // animator still gets its own warning.
    engine::Animator* second = AddAnimator("Second", "Broken");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains("animation graph file '" + file +
                                    "': layer 'Base', transition 2: unknown state 'Sit'"));
    EXPECT_TRUE(app.Logs().Has(
        LogLevel::Warning, "Animator on 'Second': no animation graph 'Broken'; it plays nothing"));
    EXPECT_EQ(first->LayerCount(), 0);
    EXPECT_EQ(second->LayerCount(), 0);
}

TEST_F(AnimGraphFileTest, BrokenFilesNameTheFileAndTheElement) {
    struct Case {
        const char* name;
        std::function<void(json&)> breaks;
        const char* want;
    };
    // The json& return types matter: without them the lambdas would return copies, and the cases
    // would break a copy while the graph stayed valid.
    const auto layer = [](json& g) -> json& { return g["layers"][0]; };
    const auto transition = [&](json& g, int i) -> json& { return layer(g)["transitions"][i]; };
    const auto state = [&](json& g, int i) -> json& { return layer(g)["states"][i]; };
    // Each entry breaks the valid graph in one place. A bad motion or length is reported with the
    // state's name, a misspelt key with its position: index 0 is state 1.
    const Case kCases[] = {
        {"unknown state in a transition", [&](json& g) { transition(g, 1)["to"] = "Sit"; },
         "layer 'Base', transition 2: unknown state 'Sit'"},
        {"unknown state to leave from",
         [&](json& g) {
             transition(g, 1)["from"] = {"Wave", "Sit"};
         },
         "layer 'Base', transition 2, \"from\": unknown state or set 'Sit'"},
        {"unknown parameter in a condition", [&](json& g) { transition(g, 1)["when"] = {"Dnoe"}; },
         "layer 'Base', transition 2: unknown parameter 'Dnoe'"},
        {"a trigger tested for false", [&](json& g) { transition(g, 0)["when"] = {"!Go"}; },
         "layer 'Base', transition 1: '!Go': a trigger is tested as fired only"},
        {"unknown choice", [&](json& g) { transition(g, 0)["to"]["first_of"] = "by foot"; },
         "layer 'Base', transition 1: unknown choice 'by foot'"},
        {"unknown state in a set",
         [&](json& g) {
             layer(g)["sets"]["waving"] = {"Wave", "Sit"};
         },
         "layer 'Base', set 'waving': unknown state 'Sit'"},
        {"unknown motion", [&](json& g) { state(g, 0)["motion"] = "TestMoonwalk"; },
         "layer 'Base', state 'Stand': unknown motion 'TestMoonwalk'"},
        {"duplicate state", [&](json& g) { state(g, 2)["name"] = "Wave"; },
         "layer 'Base', state 'Wave' is declared twice"},
        {"duplicate parameter", [](json& g) { g["parameters"][2]["name"] = "Done"; },
         "parameter 'Done' is declared twice"},
        {"duplicate layer", [&](json& g) { g["layers"].push_back(layer(g)); },
         "layer 'Base' is declared twice"},
        {"wrong type of a length", [&](json& g) { state(g, 1)["length"] = "short"; },
         "layer 'Base', state 'Wave': \"length\" must be a number above 0"},
        {"wrong type of a parameter", [](json& g) { g["parameters"][1]["type"] = "int"; },
         "parameter 'Done': \"type\" must be \"bool\" or \"trigger\", not 'int'"},
        {"a trigger resetting a trigger", [](json& g) { g["parameters"][0]["resets"] = {"Go"}; },
         "parameter 'Go', \"resets\": 'Go' is not a boolean of the graph"},
        {"misspelt key", [&](json& g) { state(g, 0)["lenght"] = 1; },
         "layer 'Base', state 1: unknown key 'lenght'"},
        {"unknown default state", [&](json& g) { layer(g)["default_state"] = "Sit"; },
         "layer 'Base': \"default_state\" must be one of its states, not \"Sit\""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts from the valid graph each time, so the edits do not add up and the message can
        // only come from this case's fault. The file itself is overwritten on each pass.
        json graph = WaveGraph();
        c.breaks(graph);
        const auto file = app.Assets().Write("anim/Broken.json", graph.dump());
        std::string error;
        EXPECT_FALSE(engine::AnimGraphFile::Load(file, error).has_value());
        EXPECT_THAT(error, HasSubstr("animation graph file '" + file.string() + "': "));
        EXPECT_THAT(error, HasSubstr(c.want));
    }
    std::string error;
    // Text that ends too early gives an empty result and a message with the given file name, not
    // an exception.
    EXPECT_FALSE(engine::AnimGraphFile::Parse("{\"layers\": [", "Cut", "cut.json", error));
    EXPECT_THAT(error, HasSubstr("cut.json"));
    // The error string is reused; the check asks for None.json, a name the message before has no
    // reason to hold.
    EXPECT_FALSE(engine::AnimGraphFile::Load(app.Assets().Path() / "anim/None.json", error));
    EXPECT_THAT(error, HasSubstr("None.json': cannot be read"));
}

}  // namespace
