#pragma once
// A level scene for the game manager tests: the hub's subjects, an application core, a recording
// gameplay UI and analytics hub, and a game manager whose level processor and swipe operations
// write what they receive into one journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/AppBase.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelProcessorBase.h"
#include "framework/SubjectCreator.h"
#include "interface/GameplayUIBase.h"
#include "library/SOA.h"
#include "library/Time.h"
#include "services/AnalyticsManager.h"
#include "support/TestApp.h"

namespace game_manager_test {

using Journal = std::vector<std::string>;

/// Writes every phase it is called for.
class RecordingProcessor : public CLevelProcessorBase {
public:
    Journal* journal = nullptr;
    void StartLevel() override { Write("StartLevel"); }
    void RunLevelAtTabToStartWait() override { Write("RunLevelAtTabToStartWait"); }
    void PrerunOnce() override { Write("PrerunOnce"); }
    void RunLevel() override { Write("RunLevel"); }
    void EndLevel() override { Write("EndLevel"); }
    void LevelEndingStarted() override { Write("LevelEndingStarted"); }
    void OnMouseDownStart() override { Write("OnMouseDownStart"); }
    void OnMouseDown() override { Write("OnMouseDown"); }
    void OnMouseUp() override { Write("OnMouseUp"); }
    void ReturnedToMainMenu() override { Write("ReturnedToMainMenu"); }
    void OnRestartEntered() override { Write("OnRestartEntered"); }
    void OnLevelSkipped() override { Write("OnLevelSkipped"); }

private:
    void Write(const char* what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

/// Writes the swipes it recognises, with their angles.
class RecordingGameManager : public CGameManagerBase {
public:
    Journal* journal = nullptr;
    void OnSwipe(float a) override { Write("OnSwipe", a); }
    void OnSwipeUp(float a) override { Write("OnSwipeUp", a); }
    void OnSwipeDown(float a) override { Write("OnSwipeDown", a); }
    std::vector<float> angles;

private:
    void Write(const char* what, float a) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
        angles.push_back(a);
    }
};

/// Writes the indicator and reward calls it receives.
class RecordingUI : public CGameplayUIBase {
public:
    Journal* journal = nullptr;
    void ShowGamePlayRunModeAddOnUIs(bool val) override {
        Write(val ? "ShowRunModeAddOns" : "HideRunModeAddOns");
    }
    void ShowHorizontalDragIndicator() override { Write("ShowHorizontalDrag"); }
    void HideHorizontalDragIndicator() override { Write("HideHorizontalDrag"); }
    void ShowHorizontalSwipeIndicator() override { Write("ShowHorizontalSwipe"); }
    void HideHorizontalSwipeIndicator() override { Write("HideHorizontalSwipe"); }
    void ShowTapAndDragIndicator() override { Write("ShowTapAndDrag"); }
    void HideTapAndDragIndicator() override { Write("HideTapAndDrag"); }
    void StartPointCollectAnim(const engine::Vec3& /*position*/, int reward,
                               const engine::Vec3& /*screen_offset*/, bool sound) override {
        Write("PointCollect " + std::to_string(reward) + (sound ? " sound" : ""));
    }
    void StartPointCollectAnimVeryImportant(const engine::Vec3& /*position*/, int reward,
                                            const engine::Vec3& /*screen_offset*/) override {
        Write("PointCollectVeryImportant " + std::to_string(reward));
    }
    void StartPointCollectAnimVeryImportant(const engine::Vec3& /*position*/, int reward,
                                            const engine::Vec3& /*screen_offset*/,
                                            float mid_delay) override {
        Write("PointCollectVeryImportant " + std::to_string(reward) + " after " +
              std::to_string(mid_delay).substr(0, 3));
    }

private:
    void Write(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

/// Writes the touch events it is sent, with zone 7 for every position.
class RecordingAnalytics : public CAnalyticsManager {
public:
    Journal* journal = nullptr;
    int GetSceenTouchZone(const engine::Vec3& /*mouse_pos*/) const override { return 7; }
    void LogGamePlayScreenTouchStart(int zone) override { Write("GamePlayTouchStart", zone); }
    void LogGamePlayScreenTouchEnd(int zone) override { Write("GamePlayTouchEnd", zone); }
    void LogMainMenuScreenTouchStart(int zone) override { Write("MainMenuTouchStart", zone); }
    void LogMainMenuScreenTouchEnd(int zone) override { Write("MainMenuTouchEnd", zone); }

private:
    void Write(const char* what, int zone) {
        if (journal != nullptr) {
            journal->push_back(std::string(what) + " " + std::to_string(zone));
        }
    }
};

/// The scene: "Hub" (subject creator), "App" (application core, game manager, UI) and "Level"
/// (the level processor, set as the manager's `LevelProcessor`).
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app.World().CreateObject("Hub")->AddComponent<CSubjectCreator>();
        engine::SceneObject* root = app.World().CreateObject("App");
        core = root->AddComponent<CAppBase>();
        manager = root->AddComponent<RecordingGameManager>();
        ui = root->AddComponent<RecordingUI>();
        processor = app.World().CreateObject("Level")->AddComponent<RecordingProcessor>();
        manager->journal = &journal;
        ui->journal = &journal;
        processor->journal = &journal;
        manager->LevelProcessor = processor;
    }
    void TearDown() override { CSOA::Reset(); }

    /// The frame number the next `RunFrames` starts with.
    std::int64_t NextFrame() { return app.Rt().GetClock().FrameCount() + 1; }
    /// Starts a level and runs the frames that bring it into `Run` (late launch mode).
    void StartAndRun() {
        manager->StartLevel();
        app.RunFrames(2);
        ASSERT_EQ(manager->GameManagerState, EGameManagerState::Run);
        journal.clear();
    }
    /// Entries of the journal equal to `what`.
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& e : journal) {
            n += e == what ? 1 : 0;
        }
        return n;
    }
    /// The journal without the entries equal to `skip`.
    Journal Without(const std::string& skip) const {
        Journal out;
        for (const std::string& e : journal) {
            if (e != skip) {
                out.push_back(e);
            }
        }
        return out;
    }

    testing_support::TestApp app;
    Journal journal;
    CAppBase* core = nullptr;
    RecordingGameManager* manager = nullptr;
    RecordingUI* ui = nullptr;
    RecordingProcessor* processor = nullptr;
};

}  // namespace game_manager_test
