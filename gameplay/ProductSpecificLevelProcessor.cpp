/*
 * Runs a level from start to result as a state machine that RunLevel advances one step per call.
 * The first step fires the start event, whose listener builds the containers and the spawner from
 * the lists the level object filled, so those lists must be ready by then. While playing, each
 * step steers, spawns and counts down. When time is up, a routine pays the reward over several
 * frames and sets IsRewardReceived, which the machine awaits before it judges the result and
 * reports it to the game manager.
 */
#include "gameplay/ProductSpecificLevelProcessor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/GameManagerBase.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "gameplay/AgentMovementController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/WayPoint.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "rivals/AIGroup.h"
#include "rivals/PlayerIndicatorManager.h"
#include "services/VibrationManager.h"

namespace {

// Whole seconds toward zero, held inside the int range (a setting far beyond a level's length
// must not overflow the conversion).
int TruncatedSeconds(float seconds) {
    // The comparison is negated so that NaN, which fails every comparison, also lands here and
    // gives 0; values at or below INT_MIN are held there. 59.9 goes on to the cast and gives 59,
    // and -0.5 gives 0.
    if (!(seconds > static_cast<float>(INT_MIN))) {
        return std::isnan(seconds) ? 0 : INT_MIN;
    }
    // INT_MAX has no exact float and rounds up to 2^31, so the test must include equality: a float
    // of that value would already overflow the cast.
    if (seconds >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(seconds);
}

// The joystick's direction on the ground plane with length 1, or zero when it has none. The
// length is taken in double so that huge finite parts do not overflow to infinity.
engine::Vec3 SteeringDirection(const engine::Vec2& stick) {
    // An infinite part would turn the division below into NaN, so such input counts as no
    // direction.
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) {
        return engine::Vec3(0.0F);
    }
    const double x = stick.x;
    const double y = stick.y;
    const double length = std::sqrt(x * x + y * y);
    // The threshold below which a vector is too short to normalise.
    constexpr double kNormaliseLimit = 1e-5;
    if (length <= kNormaliseLimit) {
        return engine::Vec3(0.0F);
    }
    // The stick's y becomes world z. A stick at (3, 4) has length 5 and gives (0.6, 0, 0.8), so
    // how far it is pushed does not change the result.
    return {static_cast<float>(x / length), 0.0F, static_cast<float>(y / length)};
}

}  // namespace

void CProductSpecificLevelProcessor::OnCreated() {
    CLevelProcessorBase::OnCreated();
    ProductSpecificLevelProcessorInstance = this;
    // Waiting for the start event lets the set-up read the group, neutral and waypoint lists as
    // they stand when play begins, not as they are at creation.
    AddListenerOnGameStartEvent(*this, [this] { AdjustInitializonSettings(); });
    SetLevelItemTypeKeyIndex();
}

void CProductSpecificLevelProcessor::OnBeforeFirstFrame() {
    ShowGameTime();
}

void CProductSpecificLevelProcessor::RunLevel() {
    CLevelProcessorBase::RunLevel();
    // One call changes the state at most once, so calls must continue after play ends: the reward
    // wait, the decision and the report each take a further step.
    StateMachine();
}

void CProductSpecificLevelProcessor::PrerunOnce() {
    CLevelProcessorBase::PrerunOnce();
}

void CProductSpecificLevelProcessor::ReturnedToMainMenu() {
    CLevelProcessorBase::ReturnedToMainMenu();
}

void CProductSpecificLevelProcessor::OnRestartEntered() {
    CLevelProcessorBase::OnRestartEntered();
}

void CProductSpecificLevelProcessor::AddListenerOnGameStartEvent(engine::Component& owner,
                                                                 std::function<void()> listener) {
    OnGameStarted.Connect(owner, std::move(listener));
}

void CProductSpecificLevelProcessor::AddListenerOnGameEndedEvent(engine::Component& owner,
                                                                 std::function<void()> listener) {
    OnGameGameEnded.Connect(owner, std::move(listener));
}

// AdjustInitializonSettings connects the listener that takes the dead group out of GroupContainer,
// and so out of the ranking.
void CProductSpecificLevelProcessor::OnAnyGroupDeathTriggered(CGroupBase& group) {
    OnGroupDeath.Emit(group);
}

void CProductSpecificLevelProcessor::SetLevelItemTypeKeyIndex() {
    LevelItemTypeKeyIndex = LevelItemTypeKeyIndexOf(LevelType);
}

// Any value other than 0 or 1 falls back to key 0; a value of 2 gives 0. It is static so that the
// level check can work out the key before this processor is created.
int CProductSpecificLevelProcessor::LevelItemTypeKeyIndexOf(ELevelType type) {
    const int value = static_cast<int>(type);
    return value == 0 || value == 1 ? value : 0;
}

CGameManagerBase* CProductSpecificLevelProcessor::GameManager() {
    return CGameManagerBase::Instance.Get();
}

void CProductSpecificLevelProcessor::ShowGameTime() const {
    // The cast also gives nullptr when no UI exists, so the time is then simply not shown.
    if (auto* ui = dynamic_cast<CProductSpecificGamePlayUI*>(CGameplayUIBase::Instance.Get())) {
        ui->SetGameTimeText(TruncatedSeconds(GameTimeSec));
    }
}

// Names the two states that are not ended, so a state added later counts as ended unless it is
// listed here.
bool CProductSpecificLevelProcessor::IsPlayEnded() const {
    return LevelState != ELevelState::Init && LevelState != ELevelState::Playing;
}

void CProductSpecificLevelProcessor::StateMachine() {
    switch (LevelState) {
        case ELevelState::Init:
            if (OnGameStarted.HasListeners()) {
                OnGameStarted.Emit();
            }
            // Start listeners still see Init; the first steering and countdown come with the next
            // call.
            LevelState = ELevelState::Playing;
            break;
        case ELevelState::Playing:
            GiveMovementCommand2Player();
            SpawnNeutralCheerleader();
            // Counted last, so the end test below sees the time left after this step.
            CountTimer();
            if (IsGameTimeZero()) {
                // Set before the event and the routine, so this branch is entered once and end
                // listeners already find IsPlayEnded true.
                LevelState = ELevelState::WaitUntilRewardReceived;
                // The group would otherwise run on in the last direction through the end.
                if (PlayerGroupMovementController != nullptr) {
                    PlayerGroupMovementController->SetVelocity(engine::Vec3(0.0F));
                }
                if (OnGameGameEnded.HasListeners()) {
                    OnGameGameEnded.Emit();
                }
                StartRoutine(EndGameCollectRewardCr());
            }
            break;
        case ELevelState::WaitUntilRewardReceived:
            // The flag is set by the last statement of EndGameCollectRewardCr; if that routine
            // were stopped early, the level would stay in this state.
            if (IsRewardReceived) {
                LevelState = ELevelState::DecideWinOrLose;
            }
            break;
        case ELevelState::DecideWinOrLose:
            LevelState = DecideWinOrLose();
            break;
        case ELevelState::EndGameWithSuccess:
        case ELevelState::EndGameWithFailure: {
            // Kept in a local because both outcomes share this block and LevelState is overwritten
            // at its end.
            const bool won = LevelState == ELevelState::EndGameWithSuccess;
            // The ranking goes to the UI before the manager learns the end state, so it is in
            // place for whatever that change sets off.
            if (auto* ui = CProductSpecificGamePlayUI::ProductSpecificGamePlayUIInstance.Get()) {
                ui->SetFinalRanking(FinalRanking());
            }
            if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
                vibration->Haptic(won ? EHapticTypes::Success : EHapticTypes::Failure);
            }
            if (CGameManagerBase* manager = GameManager()) {
                manager->SetEndGameState(won ? EEndGameState::Win : EEndGameState::Fail);
            }
            LevelState = ELevelState::EndGame;
            break;
        }
        case ELevelState::EndGame:
            break;
        default:
            throw CNotImplementedError(
                "CProductSpecificLevelProcessor on " + Object().Path() + ": level state " +
                std::to_string(static_cast<int>(LevelState)) + " is not an ELevelState");
    }
}

// Takes the last entry of the sorted list as the winner: with counts 3, 7 and 12, the player wins
// only as the group of 12. A missing or empty player group, or no container, is a failure. Between
// equal counts, the order the sort leaves decides.
ELevelState CProductSpecificLevelProcessor::DecideWinOrLose() const {
    const CPlayerGroup* player = PlayerGroup.Get();
    if (player == nullptr || player->IsGroupCountZero() || GroupContainer == nullptr) {
        return ELevelState::EndGameWithFailure;
    }
    const std::vector<engine::Ref<CGroupBase>>& sorted =
        GroupContainer->GetSortedGroupsBasedGroupCount();
    if (sorted.empty()) {
        return ELevelState::EndGameWithFailure;
    }
    return sorted.back().Get() == player ? ELevelState::EndGameWithSuccess
                                         : ELevelState::EndGameWithFailure;
}

std::vector<CRacerResult> CProductSpecificLevelProcessor::FinalRanking() const {
    std::vector<CRacerResult> ranking;
    if (GroupContainer == nullptr) {
        return ranking;
    }
    const std::vector<engine::Ref<CGroupBase>>& sorted =
        GroupContainer->GetSortedGroupsBasedGroupCount();
    int rivals = 0;
    // Walked backwards, so rank 1 is the same entry that DecideWinOrLose reads with `back()`. Both
    // must keep to one sort order or the ranking would contradict the result.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const CGroupBase* group = it->Get();
        if (group == nullptr) {
            continue;
        }
        const bool is_player = group == PlayerGroup.Get();
        std::string name = group->Object().Name();
        if (is_player) {
            name = kPlayerRacerName;
        } else {
            // Counts named rivals too: if the first rival has a name and the second has none, the
            // second becomes "Rival 2".
            ++rivals;
            if (name.empty()) {
                name = "Rival " + std::to_string(rivals);
            }
        }
        // The rank comes from the rows already added, not from the list position, so a skipped
        // group leaves no gap in the numbers.
        ranking.emplace_back(static_cast<int>(ranking.size()) + 1, std::move(name), std::string(),
                             group->GetGroupCount(), is_player);
    }
    return ranking;
}

void CProductSpecificLevelProcessor::CountTimer() {
    // Shown before the subtraction: with 10.0 seconds left and a step of 0.02, the text gets 10
    // and 9.98 is stored.
    ShowGameTime();
    GameTimeSec -= CTime::GetInstance().GetDeltaTime();
}

void CProductSpecificLevelProcessor::GiveMovementCommand2Player() {
    // Keeps a call after the end from overwriting the zero velocity set when time ran out.
    if (IsPlayEnded()) {
        return;
    }
    const CGameManagerBase* manager = GameManager();
    const engine::Vec3 direction = SteeringDirection(
        manager != nullptr ? manager->GetJoystickDirection() : engine::Vec2(0.0F));
    // A released stick gives zero and leaves LastMovementDir as it was, so the group runs on in
    // its last direction instead of stopping.
    if (direction != engine::Vec3(0.0F)) {
        LastMovementDir = direction;
    }
    if (PlayerGroupMovementController != nullptr) {
        PlayerGroupMovementController->SetVelocity(LastMovementDir);
    }
}

void CProductSpecificLevelProcessor::SpawnNeutralCheerleader() {
    CNeutralCheerleaderSpawner* spawner = NeutralCheerleaderSpawner.get();
    // The spawner is built even when no template was found, so its SpawnObject has to be tested as
    // well.
    if (spawner == nullptr || NeutralAIContainer == nullptr ||
        spawner->SpawnObject.Get() == nullptr) {
        return;
    }
    if (spawner->IsPassEnoughTimeAfterLastSpawn() &&
        !NeutralAIContainer->IsReachedMaxNeutralAICount()) {
        spawner->SpawnObj();
    }
}

// References are copied without a null test, so the list can hold empty ones; the player's group
// comes last.
std::vector<engine::Ref<CGroupBase>> CProductSpecificLevelProcessor::CollectAllGroupInOneList()
    const {
    std::vector<engine::Ref<CGroupBase>> groups;
    groups.reserve(AIGroups.size() + 1);
    for (const engine::Ref<CAIGroup>& group : AIGroups) {
        groups.emplace_back(group.Get());
    }
    groups.emplace_back(PlayerGroup.Get());
    return groups;
}

// The order matters: the indicator manager takes the group container's list and the spawner takes
// a reference to the neutral container, so both containers must be built first.
void CProductSpecificLevelProcessor::AdjustInitializonSettings() {
    CGameManagerBase* manager = GameManager();
    CPlayerGroup* player = PlayerGroup.Get();
    PlayerGroupMovementController =
        player != nullptr ? player->GetGroupMovementController() : nullptr;
    Joystick = manager != nullptr ? manager->Joystick.Get() : nullptr;

    GroupContainer = std::make_unique<CGroupContainer>(CollectAllGroupInOneList());
    NeutralAIContainer = std::make_unique<CNeutralAIContainer>(NeutralAIs);
    CMap::GetInstance().SetWayPoints(WayPoints);
    // The listener below keeps this plain pointer, so the container must not be replaced while the
    // connection lasts.
    CGroupContainer* container = GroupContainer.get();
    OnGroupDeath.Connect(
        *this, [container](CGroupBase& group) { container->RemoveGroupFromContainer(group); });
    // A scene whose gameplay UI names no indicator template plays without indicators.
    IndicatorManagers.reset();
    if (auto* ui = CProductSpecificGamePlayUI::ProductSpecificGamePlayUIInstance.Get();
        ui != nullptr && ui->IndicatorTemplate.Get() != nullptr) {
        IndicatorManagers = std::make_shared<CPlayerIndicatorManager>(container->Groups, *ui);
    }

    auto* game = dynamic_cast<CProductSpecificGameManager*>(manager);
    GameObjectContainer = game != nullptr ? game->GetGenericGameObjectContainer() : nullptr;
    engine::SceneObject* neutral_template = nullptr;
    if (const CGenericGameObjectContainer* templates = GameObjectContainer.Get()) {
        neutral_template = templates->GetGameObject(LevelItemTypeKeyIndex, 0);
    }
    NeutralCheerleaderSpawner = std::make_unique<CNeutralCheerleaderSpawner>(
        neutral_template, *NeutralAIContainer, &Object());
}

float CProductSpecificLevelProcessor::ClampedFramesPerSecond(float average_frame_sec) {
    constexpr float kMinFps = 10.0F;
    constexpr float kMaxFps = 100.0F;
    if (!(average_frame_sec > 0.0F)) {
        return kMaxFps;
    }
    return std::clamp(1.0F / average_frame_sec, kMinFps, kMaxFps);
}

// Sizes the batches so that the hand-out lasts at most about two seconds at the measured rate. 250
// members at 50 frames per second give 250 / 100 = 2.5, rounded up to 3 coins, or 84 batches. The
// result is at least 1, which the modulo in EndGameCollectRewardCr needs.
int CProductSpecificLevelProcessor::CoinsPerFrame(int group_size, float frames_per_second) {
    const double per_frame =
        std::ceil(static_cast<double>(group_size) / (2.0 * static_cast<double>(frames_per_second)));
    return per_frame < 1.0 ? 1 : static_cast<int>(per_frame);
}

engine::Routine CProductSpecificLevelProcessor::EndGameCollectRewardCr() {
    CTime& time = CTime::GetInstance();
    float frame_sec_sum = time.GetDeltaTime();
    // Starts at 1 because the sum already holds one sample, so the number of samples matches the
    // divisor below.
    for (int i = 1; i < kFrameRateSampleCount; ++i) {
        co_await engine::EndOfFrame();
        frame_sec_sum += time.GetDeltaTime();
    }
    const float fps = ClampedFramesPerSecond(frame_sec_sum / kFrameRateSampleCount);
    // Fetched after the sampling waits and not used once the payout starts waiting, since the
    // group may be gone by a later frame; that is why its position is copied.
    CPlayerGroup* player = PlayerGroup.Get();
    const int coins_per_frame = CoinsPerFrame(player != nullptr ? player->GetGroupCount() : 1, fps);
    const float hand_out_start = time.GetTime();

    // The members as they stand now, in floor order: a pyramid that changes during the
    // hand-out neither skips a member nor pays one twice.
    std::vector<engine::Ref<CCheerleaderBase>> members;
    engine::Vec3 fallback_position(0.0F);
    if (player != nullptr) {
        fallback_position = player->GetTransform().Position();
        CPraymidBuilder* pyramid = player->GetPraymidBuilder();
        // With no pyramid from either source, the member list stays empty and no coin is paid.
        if (pyramid == nullptr) {
            pyramid = player->Object().GetComponent<CPraymidBuilder>();
        }
        if (pyramid != nullptr) {
            for (const SFloor& floor : pyramid->GetFloors()) {
                const std::vector<engine::Ref<CCheerleaderBase>>& on_floor =
                    floor.GetCheerleadersOnFloor();
                members.insert(members.end(), on_floor.begin(), on_floor.end());
            }
        }
    }
    int handed_out = 0;
    for (const engine::Ref<CCheerleaderBase>& member : members) {
        // A member gone meanwhile still earns its coin, from where its group stands.
        const CCheerleaderBase* cheerleader = member.Get();
        const engine::Vec3 position =
            cheerleader != nullptr ? cheerleader->GetTransform().Position() : fallback_position;
        // Looked up again for each coin, because the loop waits between batches and the manager
        // may be gone by then.
        if (CGameManagerBase* manager = GameManager()) {
            manager->CollectReward(position, 1, engine::Vec3(0.0F), true);
        }
        ++handed_out;
        // With 3 coins per frame, the routine pauses after the 3rd, 6th and 9th coin.
        if (handed_out % coins_per_frame == 0) {
            co_await engine::NextFrame();
        }
    }
    std::ostringstream pass_time;
    pass_time << "Pass Time: " << time.GetTimeDiff(hand_out_start);
    engine::Log::Message(pass_time.str());
    // Reached with no player or no members too; otherwise the state machine would wait for the
    // reward forever.
    IsRewardReceived = true;
}

void CProductSpecificLevelProcessor::DumpState(nlohmann::json& out) const {
    // Enum values are written by name, so renumbering an enum does not change what a dump says.
    out["LevelState"] = std::string(engine::EnumName(LevelState));
    out["GameTimeSec"] = GameTimeSec;
    out["LevelType"] = std::string(engine::EnumName(LevelType));
}
