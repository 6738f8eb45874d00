#pragma once
// Owns a group's membership: the stack of absorbed cheerleaders, whose size + 1 (the main
// cheerleader) is the group's size. Between the start and the end of play it absorbs the
// neutrals inside the group's zone and takes, one at a time, the last absorbed member of every
// smaller group inside the zone. Sits on the group's root scene object next to the group and
// the pyramid builder.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gameplay/LevelType.h"

class CCheerleaderBase;
class CGroupBase;
class CGroupContainer;
class CNeutralAIContainer;
class CPraymidBuilder;

class CAbsoringController : public engine::Component {
    SCENE_COMPONENT(CAbsoringController)
public:
    /// The group on the same scene object.
    engine::Ref<CGroupBase> Group;
    /// The level's groups, taken at the start of play (owned by the level processor).
    CGroupContainer* GroupContainer = nullptr;
    /// The level's absorbable neutrals, taken at the start of play (owned by the level
    /// processor).
    CNeutralAIContainer* NeutralAIContainer = nullptr;
    /// Set by the start-of-play event.
    bool IsGameStarted = false;
    /// Set by the end-of-play event.
    bool IsGameEnded = false;
    /// Raised after a neutral has been absorbed (listener: the neutral container's removal).
    engine::Signal<CCheerleaderBase&> OnNeutralAIAbsorbed;
    /// The absorbed cheerleaders, the most recent last (the top of the stack).
    std::vector<engine::Ref<CCheerleaderBase>> AddedCheerleaders;
    /// Game time of the last absorb check, seconds.
    float AbsorbRefTimerSec = 0.0F;
    /// Minimum seconds between two absorb checks.
    float MinTimeSecBetweenTwoAbsorbation = 0.1F;
    /// The pyramid builder on the same scene object.
    engine::Ref<CPraymidBuilder> PraymidBuilder;
    /// Raised after every change of the group's size (listener: the group's
    /// `OnChangeGroupCount`).
    engine::Signal<> OnGroupCountChange;
    /// The level's type, taken on creation.
    ELevelType LevelType = ELevelType::Cheerleader;

    /// Absorbed members + 1.
    int GetGroupCount() const { return static_cast<int>(AddedCheerleaders.size()) + 1; }
    /// The most recently absorbed member still held, valid for the current frame (nullptr when
    /// the stack is empty).
    CCheerleaderBase* GetNextAbsorableCheerleader() const;
    /// Pops the top member, lets the pyramid go of it and raises `OnGroupCountChange`; nothing
    /// on an empty stack.
    void OnLostCheerleaderByOtherGroup();
    /// The absorption: pompon drop (player taking from a group), notice, push, pyramid,
    /// `OnGroupCountChange`, recolouring and the absorb effect. Nothing when already held or
    /// without a group on the same object. A level type outside `ELevelType` raises
    /// `CNotImplementedError` and changes nothing.
    void OnAbsorbCheerLeader(CCheerleaderBase& cheerleader, bool is_absorbed_from_other_group);
    /// Pushes `cheerleader` onto the stack.
    void AbsorbCheerLeader(CCheerleaderBase& cheerleader);
    /// Whether the stack holds `cheerleader`.
    bool IsCheerLeaderAlreadyAbsorbed(const CCheerleaderBase& cheerleader) const;
    /// The 3D distance from the group to `point` is below `radius` (metres).
    bool IsPointInsideCircle(const engine::Vec3& point, float radius) const;
    /// Absorbs the neutrals inside the zone (walk by position over the live list).
    void CheckAbsorbAnyNeutralAI();
    /// Takes one member from each smaller group inside the zone.
    void CheckAbsorbAnyGroupsCheerLeader();
    /// Drops a pompon pickup (template 1 of the level's entry in the game manager's template
    /// container) at `spawn_pos` through the object pool; without that template, an error in
    /// the log and no pickup.
    void SpawnPompon(const engine::Vec3& spawn_pos);
    /// Attaches an absorb effect, tinted with the group's `IndicatorColor`, to `cheerleader`;
    /// nothing when the effect manager has no `AbsorbCharacterEffect`.
    void CloneAbsorbEffect(CCheerleaderBase& cheerleader);
    /// Start-of-play listener: takes the containers and subscribes the neutral removal.
    void OnGameStart();
    /// End-of-play listener.
    void OnGameEnd() { IsGameEnded = true; }

protected:
    /// Takes the siblings, registers the start/end listeners and the group's size listener,
    /// takes the level type.
    void OnCreated() override;
    /// The absorb checks, every `MinTimeSecBetweenTwoAbsorbation` while playing.
    void OnFrame() override;

private:
    /// The neutral container's removal on `OnNeutralAIAbsorbed`, made at the start of play.
    engine::Connection NeutralRemoval;
};
