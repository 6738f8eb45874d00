#pragma once
// The game's level processor: runs one level from its first playing frame to the decision
// whether the player won. Owns the level state machine, the timer, the player's steering, the
// spawning of neutrals, the end-of-level coin reward, and the level's shared registries (group
// container, neutral container and spawner, indicator manager), and announces the start and the
// end of play to every gameplay component.
//
// Sits on the level's scene object with the level object. It must be created before the
// level's groups and cheerleaders, which register their start and end handlers with it.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TouchJoystick.h"
#include "framework/GenericGameObjectContainer.h"
#include "framework/LevelProcessorBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/LevelState.h"
#include "gameplay/LevelType.h"
#include "interface/RacerResult.h"
#include "rivals/NeutralAIContainer.h"
#include "rivals/NeutralCheerleaderSpawner.h"

class CAgentMovementController;
class CAIGroup;
class CGameManagerBase;
class CCheerleaderBase;
class CGroupBase;
class CPlayerGroup;
class CPlayerIndicatorManager;
class CWayPoint;

class CProductSpecificLevelProcessor : public CLevelProcessorBase {
    SCENE_COMPONENT(CProductSpecificLevelProcessor)
public:
    /// The level processor in play, set on creation; none once it is destroyed.
    static inline engine::Ref<CProductSpecificLevelProcessor> ProductSpecificLevelProcessorInstance;

    /// The player's group; set by the level object.
    engine::Ref<CPlayerGroup> PlayerGroup;
    /// The AI groups, in tag-search order; set by the level object.
    std::vector<engine::Ref<CAIGroup>> AIGroups;
    /// The neutrals placed in the level; set by the level object. The neutral container keeps
    /// and changes this very list.
    std::vector<engine::Ref<CCheerleaderBase>> NeutralAIs;
    /// The level's waypoints; set by the level object.
    std::vector<engine::Ref<CWayPoint>> WayPoints;
    /// Starts at `Init`.
    ELevelState LevelState = ELevelState::Init;
    /// The game manager's joystick, taken at the start of play.
    engine::Ref<engine::TouchJoystick> Joystick;
    /// The player group's movement controller (owned by the group), taken at the start of play.
    CAgentMovementController* PlayerGroupMovementController = nullptr;
    /// The last non-zero steering direction on the ground plane (length 1, or zero).
    engine::Vec3 LastMovementDir{0.0F};
    /// All groups of the level; created at the start of play.
    std::unique_ptr<CGroupContainer> GroupContainer;
    /// The absorbable neutrals over `NeutralAIs`; created at the start of play.
    std::unique_ptr<CNeutralAIContainer> NeutralAIContainer;
    /// Raised once when play starts; `AdjustInitializonSettings` is its first listener.
    engine::Signal<> OnGameStarted;
    /// Raised once when the timer runs out.
    engine::Signal<> OnGameGameEnded;
    /// Raised by `OnAnyGroupDeathTriggered`.
    engine::Signal<CGroupBase&> OnGroupDeath;
    /// Per-scene setting: centre of the playing field, world metres.
    engine::Vec3 CenterOfLevel{0.0F};
    /// The group indicators, created at the start of play.
    std::shared_ptr<CPlayerIndicatorManager> IndicatorManagers;
    /// The game manager's template container, taken at the start of play.
    engine::Ref<CGenericGameObjectContainer> GameObjectContainer;
    /// Spawns neutrals during play; created at the start of play.
    std::unique_ptr<CNeutralCheerleaderSpawner> NeutralCheerleaderSpawner;
    /// Per-scene setting: remaining play time, game seconds.
    float GameTimeSec = 70.0F;
    /// Set by the reward routine when every coin has been handed out.
    bool IsRewardReceived = false;
    /// Per-scene setting: the kind of characters.
    ELevelType LevelType = ELevelType::Cheerleader;
    /// The level's entry in the template container: the level type's number for 0 or 1, else 0.
    int LevelItemTypeKeyIndex = 0;

    static void Bind(auto& b) {
        b.Field("CenterOfLevel", &CProductSpecificLevelProcessor::CenterOfLevel)
            .Field("GameTimeSec", &CProductSpecificLevelProcessor::GameTimeSec)
            .Field("LevelType", &CProductSpecificLevelProcessor::LevelType);
    }

protected:
    /// Publishes the instances, registers `AdjustInitializonSettings` first on `OnGameStarted`
    /// and computes `LevelItemTypeKeyIndex`.
    void OnCreated() override;
    /// Shows `GameTimeSec` (whole seconds) on the gameplay UI.
    void OnBeforeFirstFrame() override;

public:
    /// The base, then `StateMachine` (once per frame in the game manager's Run state).
    void RunLevel() override;
    /// Nothing beyond the base.
    void PrerunOnce() override;
    void ReturnedToMainMenu() override;
    void OnRestartEntered() override;

    /// Adds `listener`, owned by `owner`, to `OnGameStarted` / `OnGameGameEnded`; listeners run
    /// in the order they were added.
    void AddListenerOnGameStartEvent(engine::Component& owner,
                                     std::function<void()> listener) override;
    void AddListenerOnGameEndedEvent(engine::Component& owner, std::function<void()> listener);
    /// Raises `OnGroupDeath` with `group`.
    void OnAnyGroupDeathTriggered(CGroupBase& group);

    /// The registries, nullptr before the start of play.
    CGroupContainer* GetGroupContainer() const { return GroupContainer.get(); }
    CNeutralAIContainer* GetNeutralAIContainer() const { return NeutralAIContainer.get(); }
    const engine::Vec3& GetCenterOfLevel() const { return CenterOfLevel; }
    /// `LevelItemTypeKeyIndex`.
    int GetLevelKeyIndex() const { return LevelItemTypeKeyIndex; }
    ELevelType GetLevelType() const { return LevelType; }
    /// Recomputes `LevelItemTypeKeyIndex` from `LevelType`.
    void SetLevelItemTypeKeyIndex();
    /// The template container key of a level type: its number for 0 or 1, else 0.
    static int LevelItemTypeKeyIndexOf(ELevelType type);
    /// `GameTimeSec` is at most 0.
    bool IsGameTimeZero() const { return GameTimeSec <= 0.0F; }

    /// One step of the level state machine.
    void StateMachine();
    /// Shows the time left, then subtracts the frame time.
    void CountTimer();
    /// Steers the player's group by the joystick at full speed.
    void GiveMovementCommand2Player();
    /// Spawns one neutral when the spawner is due and the container is not full.
    void SpawnNeutralCheerleader();
    /// The name of the player's line in the final ranking.
    static constexpr const char* kPlayerRacerName = "You";
    /// The level's standings as result lines, largest group first (the order that decides the
    /// level; places from 1): the player's group named `kPlayerRacerName`, every other by its
    /// object's name ("Rival N" for an unnamed one, N counting the rivals down the ranking),
    /// the score its size, no flag. Empty before the start of play. Handed to the game's
    /// gameplay UI when play is decided, for the level-end screens.
    std::vector<CRacerResult> FinalRanking() const;
    /// A new list: the AI groups in order, then the player's group.
    std::vector<engine::Ref<CGroupBase>> CollectAllGroupInOneList() const;
    /// Start of play (first listener of `OnGameStarted`): creates the registries; the group
    /// indicators only when the game's gameplay UI has an indicator template.
    void AdjustInitializonSettings();
    /// Hands out one coin per member of the player's pyramid over about two seconds, then sets
    /// `IsRewardReceived`.
    engine::Routine EndGameCollectRewardCr();

    /// Frame-time samples the reward routine averages.
    static constexpr int kFrameRateSampleCount = 10;
    /// 1 / `average_frame_sec` held to [10, 100] frames per second (100 for a frame time of 0
    /// or less, as with the time scale at 0).
    static float ClampedFramesPerSecond(float average_frame_sec);
    /// Coins handed out per frame: ceil(`group_size` / (2 x `frames_per_second`)), at least 1.
    static int CoinsPerFrame(int group_size, float frames_per_second);

    /// The level state, the remaining time and the level type.
    void DumpState(nlohmann::json& out) const override;

private:
    /// The game manager in play (the game's or any other), or nullptr.
    static CGameManagerBase* GameManager();
    /// `GameTimeSec` in whole seconds on the gameplay UI, when it is the game's.
    void ShowGameTime() const;
    /// Play has ended: the timer ran out.
    bool IsPlayEnded() const;
    /// The decision step: the next state.
    ELevelState DecideWinOrLose() const;
};
