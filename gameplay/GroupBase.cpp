/*
 * Sets up a cheerleader group and answers the distance, size and visibility questions its
 * behaviour depends on. Creation gathers the sibling components, hooks the group to the level's
 * start and end events, and derives the first radius, thresholds and colours. From then on size
 * changes feed the radius, the radius feeds the near and safe thresholds, and the timed search
 * refreshes the closest group that those thresholds are compared with. Siblings are held as
 * references and looked up again at each use, so most queries have an answer for a missing one.
 */
#include "gameplay/GroupBase.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/NeutralAIContainer.h"

namespace {

// The radius formula maps the current radius from [1, 20] metres onto [initial, maximum].
constexpr float kRadiusFormulaLowMeter = 1.0F;
constexpr float kRadiusFormulaHighMeter = 20.0F;
// Threshold offsets over the radius: at set-up, and from the first size change on.
constexpr float kSetUpNearOffsetMeter = 3.0F;
constexpr float kNearOffsetMeter = 2.0F;
constexpr float kSafeOverNearMeter = 4.0F;

// The figure's material, resolved from its library name when the figure has not been created
// yet: a group is created before the figures among its descendants.
std::shared_ptr<engine::Material> ResolvedMaterial(const std::shared_ptr<engine::Material>& mat,
                                                   const std::string& name) {
    // A material already set wins over the name. With neither, the result is null and the group
    // keeps its default indicator colour.
    if (mat != nullptr || name.empty()) {
        return mat;
    }
    return engine::MaterialLibrary::Shared().Get(name);
}

}  // namespace

CProductSpecificLevelProcessor& CGroupBase::RequireLevelProcessor(const engine::Component& who) {
    CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    // Raising an error here names the component and its scene path, instead of letting set-up
    // continue without start and end events.
    if (level == nullptr) {
        throw CSetupError(std::string(who.TypeName()) + " on " + who.Object().Path() +
                          ": no level processor exists (the level's "
                          "CProductSpecificLevelProcessor must be created before it)");
    }
    return *level;
}

void CGroupBase::OnCreated() {
    // The agent is taken first so that `GetAgent` already answers when the movement controller is
    // built on this group.
    SetAgentAndAgentSettings();
    AbsoringController = Object().GetComponent<CAbsoringController>();
    PraymidBuilder = Object().GetComponent<CPraymidBuilder>();
    GroupMovementController = std::make_unique<CAgentMovementController>(*this);

    CProductSpecificLevelProcessor& level = RequireLevelProcessor(*this);
    level.AddListenerOnGameStartEvent(*this, [this] { OnGameStart(); });
    level.AddListenerOnGameEndedEvent(*this, [this] { OnGameEnd(); });

    // The thresholds derive from the radius, so it must be set before them. With the default
    // radius of 4, near becomes 4 + 3 = 7 and safe 7 + 4 = 11.
    CurrentAbsorbingZoneRadiusMeter = InitialAbsorbingZoneRadiusMeter;
    BeClose2OtherGroupTreshHoldDistanceMeter =
        CurrentAbsorbingZoneRadiusMeter + kSetUpNearOffsetMeter;
    BeSafe2OtherGroupTreshHoldDistanceMeter =
        BeClose2OtherGroupTreshHoldDistanceMeter + kSafeOverNearMeter;
    // Counting from the creation time makes the first closest-entity search wait out one interval.
    ClosestEntityCheckerTimerSec = CTime::GetInstance().GetTime();

    CCheerleaderBase* main = Object().GetComponentInChildren<CCheerleaderBase>();
    MainCheerleader = main;
    if (main != nullptr) {
        GroupMaterial = ResolvedMaterial(main->GetCharacterMat(), main->CharacterMatName);
        DrumMaterial = ResolvedMaterial(main->GetDrumMat(), main->DrumMatName);
    }
    if (GroupMaterial != nullptr) {
        IndicatorColor = GroupMaterial->GetColor();
    }
}

void CGroupBase::SetAgentAndAgentSettings() {
    engine::NavAgent* agent = Object().GetComponent<engine::NavAgent>();
    Agent = agent;
    if (agent != nullptr) {
        agent->Speed = SpeedMeterSec;
        agent->AngularSpeed = AngularSpeedMeterSec;
    }
}

void CGroupBase::OnChangeGroupCount() {
    // From the current radius, not from the size: the radius creeps toward a fixed point and
    // never shrinks when members are lost.
    const float t = std::clamp((CurrentAbsorbingZoneRadiusMeter - kRadiusFormulaLowMeter) /
                                   (kRadiusFormulaHighMeter - kRadiusFormulaLowMeter),
                               0.0F, 1.0F);
    // With the defaults 4 and 7, a current radius of 4 gives t = 3 / 19, about 0.158, and a new
    // radius of about 4.47. The next call gives about 4.55, and repeated calls settle at 4.5625,
    // far below the maximum.
    SetAbsorbingZoneRadiusMeter(
        InitialAbsorbingZoneRadiusMeter +
        (MaximumAbsorbingZoneRadiusMeter - InitialAbsorbingZoneRadiusMeter) * t);
}

int CGroupBase::GetGroupCount() const {
    const CAbsoringController* controller = AbsoringController.Get();
    return controller == nullptr ? 1 : controller->GetGroupCount();
}

bool CGroupBase::IsGroupCountZero() const {
    // The count includes the main cheerleader, so a group that has lost all its members still
    // reports 1, not 0.
    return GetGroupCount() < 2;
}

bool CGroupBase::IsProperTargetForFever() const {
    return GetGroupCount() > 4;
}

void CGroupBase::SetAbsorbingZoneRadiusMeter(float val) {
    CurrentAbsorbingZoneRadiusMeter = val;
    // The offset is 2 here against 3 at set-up, so the first size change can lower the near
    // threshold although the radius grows: from 7 to about 6.47 with the defaults.
    BeClose2OtherGroupTreshHoldDistanceMeter = val + kNearOffsetMeter;
    BeSafe2OtherGroupTreshHoldDistanceMeter = val + kNearOffsetMeter + kSafeOverNearMeter;
}

void CGroupBase::SetClosestNeutralAI(CCheerleaderAINeutral* closest_neutral_AI) {
    ClosestNeutralAI = closest_neutral_AI;
}

CCheerleaderAINeutral* CGroupBase::GetClosestNeutralAI() const {
    return ClosestNeutralAI.Get();
}

CAbsoringController* CGroupBase::GetAbsoringController() const {
    return AbsoringController.Get();
}

CPraymidBuilder* CGroupBase::GetPraymidBuilder() const {
    return PraymidBuilder.Get();
}

CCheerleaderBase* CGroupBase::GetMainCheerleader() const {
    return MainCheerleader.Get();
}

void CGroupBase::FindClosestEntities() {
    CTime& time = CTime::GetInstance();
    if (!time.ElpTime(ClosestEntityCheckerTimerSec, ClosestEntityCheckDeltaTimeSec)) {
        return;
    }
    // The interval restarts from the time of this search, so a late frame delays the following
    // searches and does not cause several to catch up.
    ClosestEntityCheckerTimerSec = time.GetTime();
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    const CGroupContainer* groups = level == nullptr ? nullptr : level->GetGroupContainer();
    const CNeutralAIContainer* neutrals =
        level == nullptr ? nullptr : level->GetNeutralAIContainer();
    // Both references are overwritten on each search; a missing level processor or container
    // clears them, so no stale target remains.
    ClosestGroup = groups == nullptr ? nullptr : groups->FindClosestGroup(*this);
    ClosestNeutralAI = neutrals == nullptr ? nullptr : neutrals->FindClosestAI(*this);
}

float CGroupBase::DistanceToClosestGroup() const {
    const CGroupBase* closest = ClosestGroup.Get();
    // This is the full 3D distance, height included. `closest` is not checked for null: both
    // callers test `ClosestGroup` first.
    return glm::distance(GetTransform().Position(), closest->GetTransform().Position());
}

bool CGroupBase::IsClosestGroupPassBehaviourActivatedThreshHoldValue() const {
    return ClosestGroup.Get() != nullptr &&
           DistanceToClosestGroup() < BeClose2OtherGroupTreshHoldDistanceMeter;
}

bool CGroupBase::IsClosestGroupEnterSafeZoneForBehaviourDisable() const {
    // Near and safe are not opposites. Between the two thresholds, a band 4 m wide, both tests are
    // false, so a behaviour switched by them does not flicker at a single boundary. With near at 7
    // and safe at 11, a group 9 m away changes nothing.
    return ClosestGroup.Get() == nullptr ||
           DistanceToClosestGroup() > BeSafe2OtherGroupTreshHoldDistanceMeter;
}

bool CGroupBase::IsOffScreen() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    // A point behind the camera projects mirrored into the picture; it is not on screen.
    if (screen.z <= 0.0F) {
        return true;
    }
    const engine::Vec2 size = engine::Camera::ScreenSize();
    // The margin itself counts as off-screen. With the default of 200 pixels and a screen 1080
    // wide, x must lie strictly between 200 and 880; a screen side of 400 pixels or less leaves no
    // visible range.
    return screen.x <= OffsetPixel || screen.y <= OffsetPixel || screen.x >= size.x - OffsetPixel ||
           screen.y >= size.y - OffsetPixel;
}

void CGroupBase::DumpState(nlohmann::json& out) const {
    nlohmann::json floors = nlohmann::json::array();
    // Without a pyramid builder `floors` stays an empty array, so the key is present in either
    // case.
    if (const CPraymidBuilder* builder = PraymidBuilder.Get()) {
        for (const SFloor& floor : builder->Floors) {
            floors.push_back(floor.GetCheerLeaderCountOnFloor());
        }
    }
    // Assigning a fresh object discards whatever `out` held before.
    out = nlohmann::json::object();
    out["size"] = GetGroupCount();
    out["radius"] = CurrentAbsorbingZoneRadiusMeter;
    out["floors"] = std::move(floors);
}
