/*
 * Turns proximity into group membership. On creation the controller hooks itself to the level's
 * start and end events; the start event supplies the neutral and group containers, and from then
 * on a throttled frame step scans first the neutrals, then the other groups. Both scans end in the
 * same absorption routine, which pushes onto the stack, feeds the pyramid builder and signals the
 * new size. When a group is robbed, the taker absorbs the member first and then has the loser pop
 * its own stack.
 */
#include "gameplay/AbsoringController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/GenericGameObjectContainer.h"
#include "gameplay/AbsorbEffectController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/EffectManager.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "interface/GameplayUIBase.h"
#include "library/FrameworkErrors.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "rivals/NeutralAIContainer.h"
#include "services/HapticTypes.h"
#include "services/VibrationManager.h"

namespace {

// The position of the pompon pickup in the level's entry of the template container.
constexpr int kPomponTemplatePosition = 1;

// A null `group` gives false, since `dynamic_cast` of a null pointer yields null.
bool IsPlayerGroup(const CGroupBase* group) {
    return dynamic_cast<const CPlayerGroup*>(group) != nullptr;
}

// The player's group took a member: a short sound through the interface's camera source.
void PlayAbsorbSound() {
    const CGameplayUIBase* ui = CGameplayUIBase::Instance.Get();
    if (engine::AudioSource* source = ui != nullptr ? ui->mAudioSource.Get() : nullptr) {
        source->PlayOneShot("absorb");
    }
}

void PlayHaptic(EHapticTypes type) {
    // With no vibration manager the haptic is dropped silently.
    if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
        vibration->Haptic(type);
    }
}

// The pompon pickup's template, or nullptr and an error naming what is missing.
engine::SceneObject* PomponTemplate() {
    const CProductSpecificGameManager* manager =
        CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get();
    const CGenericGameObjectContainer* container =
        manager == nullptr ? nullptr : manager->GetGenericGameObjectContainer();
    // A missing manager ends here too, because `container` is then null as well.
    if (container == nullptr) {
        engine::Log::Error(
            "CAbsoringController: no pompon pickup dropped: the game manager has no template "
            "container");
        return nullptr;
    }
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    // Without a level processor the lookup still runs, under key 0.
    const int key = level == nullptr ? 0 : level->GetLevelKeyIndex();
    const auto entry = container->GameObjectsMap.find(key);
    engine::SceneObject* pompon = nullptr;
    // The size test guards the index below: position 1 needs at least two variations, so an entry
    // holding one leaves `pompon` null.
    if (entry != container->GameObjectsMap.end() &&
        entry->second.Variations.size() > static_cast<std::size_t>(kPomponTemplatePosition)) {
        pompon = entry->second.Variations[kPomponTemplatePosition].Template.Get();
    }
    // Reached for an absent key, too few variations or an empty template reference; the logged key
    // and position help to tell which.
    if (pompon == nullptr) {
        engine::Log::Error(
            "CAbsoringController: no pompon pickup dropped: the template container on " +
            container->Object().Path() + " has no template at position " +
            std::to_string(kPomponTemplatePosition) + " under key " + std::to_string(key));
    }
    return pompon;
}

}  // namespace

// Only peeks, so the member stays on the stack until `OnLostCheerleaderByOtherGroup` pops it. The
// result is also null when the top reference no longer resolves.
CCheerleaderBase* CAbsoringController::GetNextAbsorableCheerleader() const {
    return AddedCheerleaders.empty() ? nullptr : AddedCheerleaders.back().Get();
}

void CAbsoringController::OnLostCheerleaderByOtherGroup() {
    if (AddedCheerleaders.empty()) {
        return;
    }
    // Copied rather than bound by reference, because `pop_back` destroys the element that `back()`
    // refers to.
    const engine::Ref<CCheerleaderBase> lost = AddedCheerleaders.back();
    AddedCheerleaders.pop_back();
    CCheerleaderBase* cheerleader = lost.Get();
    CPraymidBuilder* builder = PraymidBuilder.Get();
    if (cheerleader != nullptr && builder != nullptr) {
        builder->LoseCheerleader(*cheerleader);
    }
    // Raised even when the popped reference no longer resolved, since the stack, and with it the
    // size, has shrunk either way.
    OnGroupCountChange.Emit();
}

void CAbsoringController::OnAbsorbCheerLeader(CCheerleaderBase& cheerleader,
                                              bool is_absorbed_from_other_group) {
    CGroupBase* group = Group.Get();
    // A second push of the same cheerleader would count it twice in `GetGroupCount`, so a repeat
    // leaves before any side effect.
    if (group == nullptr || IsCheerLeaderAlreadyAbsorbed(cheerleader)) {
        return;
    }
    // The drum material is decided first, so that an unknown level type changes nothing.
    std::shared_ptr<engine::Material> drum_mat;
    switch (LevelType) {
        case ELevelType::Bandsman:
            drum_mat = group->GetDrumMaterial();
            break;
        case ELevelType::Cheerleader:
            break;
        default:
            throw CNotImplementedError("CAbsoringController on " + Object().Path() +
                                       ": level type " +
                                       std::to_string(static_cast<int>(LevelType)));
    }
    // The position is read before the group and the builder receive the cheerleader, so the pickup
    // lands where it stood when taken.
    if (is_absorbed_from_other_group && IsPlayerGroup(group)) {
        SpawnPompon(cheerleader.GetTransform().Position());
    }
    cheerleader.OnAbsorbedBySomeGroup(*group);
    // The push comes before the signal further down, so a listener that reads `GetGroupCount` sees
    // the new size: with two members held, it reads 4 after this absorption instead of 3.
    AbsorbCheerLeader(cheerleader);
    if (CPraymidBuilder* builder = PraymidBuilder.Get()) {
        builder->AddNewCheerLeader(cheerleader);
    }
    OnGroupCountChange.Emit();
    // `drum_mat` is still null here in a `Cheerleader` level; only a `Bandsman` level fills it.
    cheerleader.ChangeMaterial(group->GetGroupMaterial(), drum_mat);
    CloneAbsorbEffect(cheerleader);
}

// Makes no duplicate check itself; `OnAbsorbCheerLeader` does that before calling.
void CAbsoringController::AbsorbCheerLeader(CCheerleaderBase& cheerleader) {
    AddedCheerleaders.emplace_back(&cheerleader);
}

bool CAbsoringController::IsCheerLeaderAlreadyAbsorbed(const CCheerleaderBase& cheerleader) const {
    // Compares object addresses in a linear walk; a reference that no longer resolves gives null
    // and so matches nothing.
    return std::any_of(
        AddedCheerleaders.begin(), AddedCheerleaders.end(),
        [&cheerleader](const engine::Ref<CCheerleaderBase>& c) { return c.Get() == &cheerleader; });
}

bool CAbsoringController::IsPointInsideCircle(const engine::Vec3& point, float radius) const {
    const engine::Vec3 d = point - GetTransform().Position();
    // Compares squares to spare the square root. The border is outside: with radius 3, an offset
    // of (3, 0, 0) gives 9 < 9, which is false. Height counts too, as y is part of the dot
    // product.
    return glm::dot(d, d) < radius * radius;
}

void CAbsoringController::CheckAbsorbAnyNeutralAI() {
    const CGroupBase* group = Group.Get();
    if (group == nullptr || NeutralAIContainer == nullptr) {
        return;
    }
    // By position over the live list: an absorbed neutral leaves the list at once, so the one
    // that moves up into its position waits for the next check.
    std::vector<engine::Ref<CCheerleaderBase>>& neutrals = NeutralAIContainer->GetNeutralAIs();
    // The index and the re-read size tolerate removal during the walk, where an iterator would be
    // invalidated. With neutrals A, B, C, absorbing A at position 0 leaves B, C; position 1 is
    // then C, and B is seen at the next check.
    for (std::size_t i = 0; i < neutrals.size(); ++i) {
        CCheerleaderBase* neutral = neutrals[i].Get();
        if (neutral == nullptr ||
            !IsPointInsideCircle(neutral->GetTransform().Position(),
                                 group->CurrentAbsorbingZoneRadiusMeter) ||
            IsCheerLeaderAlreadyAbsorbed(*neutral)) {
            continue;
        }
        if (IsPlayerGroup(group)) {
            PlayHaptic(EHapticTypes::LightImpact);
            PlayAbsorbSound();
        }
        OnAbsorbCheerLeader(*neutral, false);
        // Runs the removal connected in `OnGameStart`, so `neutrals` can shrink inside this call.
        // It follows the absorption, which means the neutral is already on the stack when it
        // leaves the container.
        OnNeutralAIAbsorbed.Emit(*neutral);
    }
}

void CAbsoringController::CheckAbsorbAnyGroupsCheerLeader() {
    CGroupBase* group = Group.Get();
    if (group == nullptr || GroupContainer == nullptr) {
        return;
    }
    // By position over the live list; sizes change as members move.
    std::vector<engine::Ref<CGroupBase>>& groups = GroupContainer->GetGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        CGroupBase* other = groups[i].Get();
        // The null test must stay first, as the later operands dereference `other`. Equal sizes
        // take nothing from each other: 5 against 4 takes a member, 5 against 5 does not. Both
        // counts are asked again for each entry, so a member gained earlier in the walk counts for
        // the groups after it.
        if (other == nullptr ||
            !IsPointInsideCircle(other->GetTransform().Position(),
                                 group->CurrentAbsorbingZoneRadiusMeter) ||
            other == group || other->GetGroupCount() >= group->GetGroupCount()) {
            continue;
        }
        CAbsoringController* other_controller = other->GetAbsoringController();
        CCheerleaderBase* taken =
            other_controller == nullptr ? nullptr : other_controller->GetNextAbsorableCheerleader();
        if (taken == nullptr) {
            continue;
        }
        // Absorbing before the loser's pop means that a throw on an unknown level type leaves the
        // member on its old stack. Between the two calls both stacks hold it. The pop removes the
        // same member because `taken` was the top of that stack.
        OnAbsorbCheerLeader(*taken, true);
        other_controller->OnLostCheerleaderByOtherGroup();
        if (IsPlayerGroup(group)) {
            PlayHaptic(EHapticTypes::MediumImpact);
            PlayAbsorbSound();
            // Asked after the pop, so the answer takes the loss into account; the success haptic
            // then follows the medium one.
            if (other->IsGroupCountZero()) {
                PlayHaptic(EHapticTypes::Success);
            }
        } else if (IsPlayerGroup(other)) {
            PlayHaptic(EHapticTypes::MediumImpact);
        }
    }
}

void CAbsoringController::SpawnPompon(const engine::Vec3& spawn_pos) {
    if (engine::SceneObject* pompon = PomponTemplate()) {
        CGameUtil::Clone(pompon, CObjectPoolingSystem::Instance.Get(), true, spawn_pos,
                         engine::IdentityQuat());
    }
}

void CAbsoringController::CloneAbsorbEffect(CCheerleaderBase& cheerleader) {
    const CEffectManager* effects = CEffectManager::Instance.Get();
    engine::SceneObject* effect_template =
        effects == nullptr ? nullptr : effects->AbsorbCharacterEffect.Get();
    const CGroupBase* group = Group.Get();
    if (effect_template == nullptr || group == nullptr) {
        return;
    }
    engine::SceneObject* effect =
        CGameUtil::Clone(effect_template, CObjectPoolingSystem::Instance.Get(), false);
    // The tint is applied before `SetActive(true)`, so the effect is already in the group's colour
    // when it is switched on.
    if (CAbsorbEffectController* tint = effect->GetComponent<CAbsorbEffectController>()) {
        tint->SetParticleColors(group->GetIndicatorColor());
    }
    effect->SetActive(true);
    effect->GetTransform().SetPosition(cheerleader.GetTransform().Position());
    // A child of the figure, so that it travels with the jump onto the pyramid.
    effect->SetParent(&cheerleader.Object(), true);
}

void CAbsoringController::OnGameStart() {
    IsGameStarted = true;
    const CProductSpecificLevelProcessor& level = CGroupBase::RequireLevelProcessor(*this);
    GroupContainer = level.GetGroupContainer();
    NeutralAIContainer = level.GetNeutralAIContainer();
    // Replacing the connection ends the one of an earlier start, whose container may be gone.
    NeutralRemoval = OnNeutralAIAbsorbed.Connect([this](CCheerleaderBase& neutral) {
        if (NeutralAIContainer != nullptr) {
            NeutralAIContainer->RemoveNeutralAIFromContainer(neutral);
        }
    });
}

void CAbsoringController::OnCreated() {
    Group = Object().GetComponent<CGroupBase>();
    PraymidBuilder = Object().GetComponent<CPraymidBuilder>();
    // An empty stack makes the starting size 1, the main cheerleader alone.
    AddedCheerleaders.clear();
    CProductSpecificLevelProcessor& level = CGroupBase::RequireLevelProcessor(*this);
    level.AddListenerOnGameStartEvent(*this, [this] { OnGameStart(); });
    level.AddListenerOnGameEndedEvent(*this, [this] { OnGameEnd(); });
    if (CGroupBase* group = Group.Get()) {
        // Virtual: the player's and the AI's own steps run too.
        OnGroupCountChange.Connect(*group, [group] { group->OnChangeGroupCount(); });
    }
    LevelType = level.GetLevelType();
}

void CAbsoringController::OnFrame() {
    if (!IsGameStarted || IsGameEnded) {
        return;
    }
    CTime& time = CTime::GetInstance();
    // The timer restarts at the time of the check, so delays are not caught up: with a 0.1 s
    // interval, a check at 2.13 s puts the next one at about 2.23 s, even if the last was at 2.00
    // s. Neutrals go first, so members gained there already count when group sizes are compared.
    if (time.ElpTime(AbsorbRefTimerSec, MinTimeSecBetweenTwoAbsorbation)) {
        CheckAbsorbAnyNeutralAI();
        CheckAbsorbAnyGroupsCheerLeader();
        AbsorbRefTimerSec = time.GetTime();
    }
}
