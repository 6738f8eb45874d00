#pragma once
// A build for the scene manager tests: a start-up scene holding the subject creator, the scene
// manager, a recording analytics hub, a remote config manager and a performance analyser on one
// object, plus one small scene file per level scene, listed in `scenes.json`.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/SceneManagerBase.h"
#include "framework/SubjectCreator.h"
#include "game/ProductSpecificSceneManager.h"
#include "library/SOA.h"
#include "services/AnalyticsManager.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/RemoteConfigManagerBase.h"
#include "support/TestApp.h"

namespace scene_test {

/// Records the analytics calls of the scene manager.
class RecordingAnalytics : public CAnalyticsManager {
    SCENE_COMPONENT(RecordingAnalytics)
public:
    int launched = 0;
    std::vector<std::string> special_starts;
    void LogAppLaunched() override { ++launched; }
    void LogSpecialLevelStart(const std::string& special_level_name) override {
        special_starts.push_back(special_level_name);
    }
};

/// One authored scene list entry after the start-up entry, and how the build holds its scene.
struct SceneSpec {
    /// The entry's scene name; none writes `null`.
    std::optional<std::string> name;
    std::string type = "Regular";
    /// MaxShowupCount; none leaves the default.
    std::optional<int> max_showups;
    int current_showups = 0;
    std::string human_name;
    /// Whether the build's scene list holds the scene.
    bool in_build = true;
    /// The scene file's text; none writes no file.
    std::optional<std::string> file_text = std::string();
};

inline SceneSpec Regular(std::string name) {
    return SceneSpec{.name = std::move(name)};
}
inline SceneSpec Special(std::string name, std::string human = "") {
    return SceneSpec{.name = std::move(name), .type = "Special", .human_name = std::move(human)};
}

/// Four levels, the third a special one ("Party").
inline std::vector<SceneSpec> ListWithSpecial() {
    return {Regular("L1"), Regular("L2"), Special("L3", "Party"), Regular("L4")};
}

class SceneRun {
public:
    /// `manager_fields`: more settings of the manager, as JSON members ("A": 1, "B": true).
    explicit SceneRun(std::vector<SceneSpec> scenes, std::string manager_fields = "",
                      const std::filesystem::path& data_dir = {})
        : app(testing_support::TestAppOptions{.data_dir = data_dir}) {
        CSOA::Reset();
        engine::ComponentRegistry& registry = app.Rt().Registry();
        registry.Add<CSubjectCreator>();
        registry.Add<CSceneManagerBase>();
        registry.Add<CProductSpecificSceneManager>();
        registry.Add<RecordingAnalytics>();
        registry.Add<CRemoteConfigManagerBase>();
        registry.Add<CPerformanceAnalyzerBase>();

        std::string list = R"({"scenes": [{"name": "Startup", "file": "scenes/Startup.json"})";
        std::string entries = R"({"SceneName": "Startup"})";
        for (const SceneSpec& s : scenes) {
            const std::string name = s.name.value_or("");
            if (s.in_build) {
                list += R"(, {"name": ")" + name + R"(", "file": "scenes/)" + name + R"(.json"})";
            }
            if (s.file_text.has_value()) {
                app.WriteAsset("scenes/" + name + ".json",
                               s.file_text->empty()
                                   ? R"({"objects": [{"name": ")" + name + R"(Root"}]})"
                                   : *s.file_text);
            }
            entries += ", {\"SceneName\": " + (s.name ? "\"" + *s.name + "\"" : "null") +
                       R"(, "SceneType": ")" + s.type + "\"";
            if (s.max_showups.has_value()) {
                entries += R"(, "MaxShowupCount": )" + std::to_string(*s.max_showups);
            }
            entries += R"(, "CurrentShowupCount": )" + std::to_string(s.current_showups) +
                       R"(, "HumanReadableName": ")" + s.human_name + "\"}";
        }
        app.WriteAsset("scenes.json", list + "]}");
        app.WriteAsset("scenes/Startup.json", R"({"objects": [{"name": "Managers", "components": [
            {"type": "CSubjectCreator"},
            {"type": "RecordingAnalytics"},
            {"type": "CRemoteConfigManagerBase"},
            {"type": "CPerformanceAnalyzerBase"},
            {"type": "CProductSpecificSceneManager", "fields": {"SceneConfigEntries": [)" +
                                                  entries + "]" +
                                                  (manager_fields.empty() ? "" : ", ") +
                                                  manager_fields + "}}]}]}");
    }
    ~SceneRun() {
        app.Rt().Shutdown();
        CSOA::Reset();
    }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    /// Loads the start-up scene (the manager is created) without running a frame.
    void Create() {
        const engine::LoadResult r = app.Rt().Start();
        ASSERT_TRUE(r.ok) << r.error;
    }
    /// `Create`, then one frame: the manager loads its first scene at the frame's end.
    void Start() {
        Create();
        app.RunFrames(1);
    }
    CSceneManagerBase& Manager() { return *CSceneManagerBase::Instance.Get(); }
    RecordingAnalytics& Analytics() {
        return *static_cast<RecordingAnalytics*>(CAnalyticsManager::AnalyticsManagerInstance.Get());
    }
    /// Name of the scene being played.
    std::string Playing() { return app.World().CurrentScene().Name(); }
    /// Finishes the level and goes on, as the application core and the level manager do, and
    /// runs the frame that loads the next scene. Returns its name.
    std::string FinishAndGoOn() {
        Manager().SetIsPreviousLevelCompleted(true);
        Manager().LoadNextScene();
        app.RunFrames(1);
        return Playing();
    }
    int StoredInt(std::string_view key, int absent = -999) {
        return app.Rt().Prefs().GetInt(key, absent);
    }

    testing_support::TestApp app;
};

/// The scene manager tests share the process-wide event hub: it starts and ends empty.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CSOA::Reset(); }
    void TearDown() override { CSOA::Reset(); }
};

}  // namespace scene_test
