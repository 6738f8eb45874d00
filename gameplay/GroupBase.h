#pragma once
// A crowd of cheerleaders that moves over the level map as one navigation agent: the base of
// the player's group and the AI groups. The group's size is its absorbing controller's count
// (absorbed members + the main cheerleader); the absorbing-zone radius and the near and safe
// distances of the AI behaviour follow the size changes.
//
// Sits on the group's root scene object next to its navigation agent, absorbing controller and
// pyramid builder. The level processor must exist before a group is created (a `CSetupError`
// otherwise); a missing agent, absorbing controller, pyramid builder or cheerleader leaves that
// part inert (no motion, size 1, no floors, no colours).

#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gameplay/AgentMovementController.h"
#include "gameplay/NavmeshAgent.h"

class CAbsoringController;
class CCheerleaderAINeutral;
class CCheerleaderBase;
class CPraymidBuilder;
class CProductSpecificLevelProcessor;

class CGroupBase : public engine::Component, public INavmeshAgent {
    SCENE_COMPONENT(CGroupBase)
public:
    /// The first cheerleader among the group's descendants (found on creation); the leader at
    /// the bottom of the pyramid.
    engine::Ref<CCheerleaderBase> MainCheerleader;
    /// Drives `Agent`; created on creation with this group as its agent source.
    std::unique_ptr<CAgentMovementController> GroupMovementController;
    /// The absorbing controller on the same scene object.
    engine::Ref<CAbsoringController> AbsoringController;
    /// The pyramid builder on the same scene object.
    engine::Ref<CPraymidBuilder> PraymidBuilder;
    /// The navigation agent on the same scene object.
    engine::Ref<engine::NavAgent> Agent;
    /// Per-scene setting: agent speed, metres per second.
    float SpeedMeterSec = 5.0F;
    /// Per-scene setting: agent turning speed, degrees per second.
    float AngularSpeedMeterSec = 360.0F;
    /// Per-scene setting: absorbing-zone radius at the start of play, metres.
    float InitialAbsorbingZoneRadiusMeter = 4.0F;
    /// Absorbing-zone radius now, metres.
    float CurrentAbsorbingZoneRadiusMeter = 0.0F;
    /// Per-scene setting: upper end of the radius formula, metres.
    float MaximumAbsorbingZoneRadiusMeter = 7.0F;
    /// The closest other group (refreshed for AI groups only); none when there is none.
    engine::Ref<CGroupBase> ClosestGroup;
    /// The closest absorbable neutral (AI groups only).
    engine::Ref<CCheerleaderAINeutral> ClosestNeutralAI;
    /// Closer than this (metres), the closest group counts as near.
    float BeClose2OtherGroupTreshHoldDistanceMeter = 0.0F;
    /// Farther than this (metres), the closest group counts as gone.
    float BeSafe2OtherGroupTreshHoldDistanceMeter = 0.0F;
    /// Set by the start-of-play event.
    bool IsGameStarted = false;
    /// Set by the end-of-play event.
    bool IsGameEnded = false;
    /// Game time of the last closest-entity search, seconds.
    float ClosestEntityCheckerTimerSec = 0.0F;
    /// The main cheerleader's character material: every member's colour.
    std::shared_ptr<engine::Material> GroupMaterial;
    /// The main cheerleader's drum material (bandsman levels).
    std::shared_ptr<engine::Material> DrumMaterial;
    /// The colour of `GroupMaterial`; tints indicators and absorb effects.
    engine::Color IndicatorColor{1.0F};
    /// Per-scene setting: minimum seconds between two closest-entity searches.
    float ClosestEntityCheckDeltaTimeSec = 0.01F;
    /// Per-scene setting: screen margin of the off-screen test, pixels.
    float OffsetPixel = 200.0F;

    static void Bind(auto& b) {
        b.Field("SpeedMeterSec", &CGroupBase::SpeedMeterSec)
            .Field("AngularSpeedMeterSec", &CGroupBase::AngularSpeedMeterSec)
            .Field("InitialAbsorbingZoneRadiusMeter", &CGroupBase::InitialAbsorbingZoneRadiusMeter)
            .Field("MaximumAbsorbingZoneRadiusMeter", &CGroupBase::MaximumAbsorbingZoneRadiusMeter)
            .Field("ClosestEntityCheckDeltaTimeSec", &CGroupBase::ClosestEntityCheckDeltaTimeSec)
            .Field("OffsetPixel", &CGroupBase::OffsetPixel);
    }

    // ---- INavmeshAgent ----
    /// `Agent`, or nullptr.
    engine::NavAgent* GetAgent() override { return Agent.Get(); }
    /// `SpeedMeterSec`.
    float GetSpeedMeterSec() const override { return SpeedMeterSec; }

protected:
    /// The group's set-up: agent, siblings, movement controller, start/end listeners, radius,
    /// main cheerleader and colours.
    void OnCreated() override;

public:
    /// Takes the navigation agent and gives it `SpeedMeterSec` and `AngularSpeedMeterSec`.
    virtual void SetAgentAndAgentSettings();
    /// The closest group came near / went away. Nothing here; the AI group reacts.
    virtual void OnClosestGroupBeClose() {}
    virtual void OnClosestGroupBeSafeDistance() {}
    /// After every size change (the absorbing controller's `OnGroupCountChange`): recomputes
    /// the absorbing-zone radius and the two thresholds.
    virtual void OnChangeGroupCount();

    /// The absorbing controller's count (absorbed members + 1); 1 without a controller.
    int GetGroupCount() const;
    /// Nobody besides the main cheerleader is left (size below 2).
    bool IsGroupCountZero() const;
    /// Size 5 or more.
    bool IsProperTargetForFever() const;
    float GetAbsorbingZoneRadiusMeter() const { return CurrentAbsorbingZoneRadiusMeter; }
    /// Radius `val`, near threshold `val` + 2, safe threshold `val` + 6 (metres).
    void SetAbsorbingZoneRadiusMeter(float val);
    /// The closest group, valid for the current frame (nullptr = none).
    void SetClosestGroup(CGroupBase* closest_group) { ClosestGroup = closest_group; }
    CGroupBase* GetClosestGroup() const { return ClosestGroup.Get(); }
    /// The closest absorbable neutral, valid for the current frame (nullptr = none).
    void SetClosestNeutralAI(CCheerleaderAINeutral* closest_neutral_AI);
    CCheerleaderAINeutral* GetClosestNeutralAI() const;
    CAgentMovementController* GetGroupMovementController() const {
        return GroupMovementController.get();
    }
    CAbsoringController* GetAbsoringController() const;
    const std::shared_ptr<engine::Material>& GetGroupMaterial() const { return GroupMaterial; }
    const std::shared_ptr<engine::Material>& GetDrumMaterial() const { return DrumMaterial; }
    const engine::Color& GetIndicatorColor() const { return IndicatorColor; }
    CPraymidBuilder* GetPraymidBuilder() const;
    CCheerleaderBase* GetMainCheerleader() const;

    /// Refreshes `ClosestGroup` and `ClosestNeutralAI`, at most once per
    /// `ClosestEntityCheckDeltaTimeSec`.
    void FindClosestEntities();
    /// A closest group exists and is closer than `BeClose2OtherGroupTreshHoldDistanceMeter`.
    bool IsClosestGroupPassBehaviourActivatedThreshHoldValue() const;
    /// No closest group, or it is farther than `BeSafe2OtherGroupTreshHoldDistanceMeter`.
    bool IsClosestGroupEnterSafeZoneForBehaviourDisable() const;

    /// Start- and end-of-play listeners (registered with the level processor on creation).
    void OnGameStart() { IsGameStarted = true; }
    void OnGameEnd() { IsGameEnded = true; }

    /// The group's screen position (main camera) lies within `OffsetPixel` of a screen edge or
    /// beyond it.
    /// Without a main camera nothing is off-screen; a position behind the camera is.
    bool IsOffScreen() const;
    bool IsVisible() const { return !IsOffScreen(); }

    /// "state" of the debug dump: `size`, `radius` (metres) and `floors`, the member count of
    /// each pyramid floor from the ground up.
    void DumpState(nlohmann::json& out) const override;

    /// The level processor that `who`, a component of a group, registers its start and end
    /// handlers with. Raises `CSetupError` naming `who` when there is none yet.
    static CProductSpecificLevelProcessor& RequireLevelProcessor(const engine::Component& who);

private:
    /// Metres to `ClosestGroup`, which must be set.
    float DistanceToClosestGroup() const;
};
