/*
 * Throws the collected pompon at the closest group in range and knocks members off it on impact.
 * The frame step checks readiness, throw interval and range, then starts a routine that flies a
 * cloned projectile across several frames and applies the hit at the end. The range check leaves
 * its result in `ClosestGroupForFever`, which the frame step hands to the routine. Since objects
 * can vanish during the flight, the routine goes through handles again after each wait.
 */
#include "rivals/FeverModeBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/GameManagerBase.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/FrameworkErrors.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "rivals/FeverController.h"
#include "rivals/FeverPompon.h"
#include "services/HapticTypes.h"
#include "services/VibrationManager.h"

namespace {

// The position of the fever projectile in the level's entry of the template container.
constexpr std::size_t kProjectileTemplatePosition = 2;
// Flight time of the projectile, game seconds.
constexpr float kFlightSec = 0.75F;
// The hit's camera shake: amplitude, frequency, seconds.
constexpr float kHitShakeAmp = 10.0F;
constexpr float kHitShakeFreq = 8.0F;
constexpr float kHitShakeSec = 0.25F;
// Knock-offs allowed per collected pompon (a bound, not a limit met in play).
constexpr std::int64_t kKnocksPerPompon = 1000;

// Turns `t` about its own axes by `euler_deg`.
void RotateSelf(engine::Transform& t, const engine::Vec3& euler_deg) {
    // The turn is multiplied on the right, so it applies in the object's own frame; on the left it
    // would turn about the parent's axes.
    t.SetLocalRotation(t.LocalRotation() * engine::QuatFromEulerDeg(euler_deg));
}

}  // namespace

bool CFeverModeBehaviour::IsThereAnyAvaibleGroupForShoot() {
    const CPlayerGroup* player = Player.Get();
    if (player == nullptr || !player->IsClosestGroupInFeverModeShootRange()) {
        return false;
    }
    // Written only on success, so after a failed check the member still holds the earlier target.
    ClosestGroupForFever = player->GetClosestFeverTargetGroup();
    return true;
}

// The target handle is taken by value: the routine outlives the call, and a later range check may
// overwrite `ClosestGroupForFever` while this throw is still flying.
engine::Routine CFeverModeBehaviour::Shoot(engine::Ref<CGroupBase> target_group) {
    // Stamped at launch, so the throw interval runs from the start of the flight and not from the
    // hit.
    LastShootTime = CTime::GetInstance().GetTime();
    CFeverPompon* pompon = FeverPompon.Get();
    if (pompon == nullptr) {
        co_return;
    }
    ++ThrowCount;
    IsThrowInFlight = true;
    float elapsed = 0.0F;
    // This reference is used only before the first wait; the flight works from the copy in
    // `launch`.
    const engine::Transform& big = pompon->GetTransform();
    const engine::Ref<engine::SceneObject> clone(SpawnFeverPompon(big.Position()));
    // Read before `Throw()`, so the hit is sized by the count at launch, whatever happens to the
    // pompon during the flight.
    const int n = pompon->GetCollectedPomponCount();
    // Without a projectile template there is no clone, yet the throw still runs its full time and
    // hits; only the visible projectile is missing.
    if (engine::SceneObject* c = clone.Get()) {
        c->GetTransform().SetLocalScale(engine::Vec3(pompon->GetScaleMultiplier()));
        c->GetTransform().SetRotation(big.Rotation());
        if (c->ChildCount() > 0 && pompon->Object().ChildCount() > 0) {
            c->Child(0)->GetTransform().SetRotation(
                pompon->Object().Child(0)->GetTransform().Rotation());
        }
        const CPlayerGroup* player = Player.Get();
        engine::MeshRenderer* mesh = c->GetComponentInChildren<engine::MeshRenderer>(true);
        if (player != nullptr && mesh != nullptr && player->GetGroupMaterial() != nullptr) {
            mesh->SetMaterial(0, player->GetGroupMaterial());
        }
    }
    const engine::Vec3 launch = big.Position();
    const bool bandsman = pompon->LevelType == ELevelType::Bandsman;
    pompon->Throw();
    PlayClip(ThrowClip);
    engine::Random& random = engine::Runtime::Current()->GetRandom();
    // The random vector is not normalised here, so its length also scales the spin: length 0.5
    // with a draw of 370 turns at 185 degrees per second.
    const engine::Vec3 axis = bandsman ? engine::Vec3(0.0F, 0.0F, 1.0F) : random.InsideUnitSphere();
    const engine::Vec3 spin = axis * random.Range(360.0F, 380.0F);

    // Where the target was last seen: a target destroyed in flight is hit there.
    engine::Vec3 aim = launch;
    for (;;) {
        if (const CGroupBase* target = target_group.Get()) {
            aim = target->GetTransform().Position();
        }
        if (elapsed >= kFlightSec) {
            break;
        }
        if (engine::SceneObject* c = clone.Get()) {
            engine::Transform& t = c->GetTransform();
            // Interpolates from the fixed launch point to the target's current position, so a
            // moving target is followed: at 0.375 s the projectile is halfway to wherever the
            // target is now.
            t.SetPosition(launch + (aim - launch) * std::min(elapsed / kFlightSec, 1.0F));
            if (c->ChildCount() > 0) {
                // The spin goes on the child while `LookAt` turns the root, so neither overwrites
                // the other.
                RotateSelf(c->Child(0)->GetTransform(), spin * CTime::GetInstance().GetDeltaTime());
            }
            if (bandsman) {
                t.LookAt(aim, engine::Vec3(0.0F, 1.0F, 0.0F));
            }
            // The height is reset after `LookAt`, so the facing is worked out from the point on
            // the straight line to the target, while the projectile itself travels level at launch
            // height.
            engine::Vec3 level = t.Position();
            level.y = launch.y;
            t.SetPosition(level);
        }
        // Advanced after the move, so the first step places the projectile exactly at the launch
        // point.
        elapsed += CTime::GetInstance().GetDeltaTime();
        co_await engine::NextFrame();
    }

    if (engine::SceneObject* c = clone.Get()) {
        CGameUtil::Destroy(c, CObjectPoolingSystem::Instance.Get());
    }
    // A target destroyed in flight loses no members, but the vibration, camera shake and hit sound
    // below still play.
    if (CGroupBase* target = target_group.Get()) {
        // The 64-bit constant makes the product 64-bit too. Three pompons allow 3000 knock-offs; a
        // count of zero or less allows none.
        KnockOffMembers(*target, std::max(0, n) * kKnocksPerPompon);
    }
    if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
        vibration->Haptic(EHapticTypes::HeavyImpact);
    }
    if (CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
        manager->CameraShakeCustom(kHitShakeAmp, kHitShakeFreq, kHitShakeSec);
    }
    PlayClip(HitClip);
    IsThrowInFlight = false;
}

// Returns null when no template is found. The caller has to destroy the clone, which `Shoot` does
// at the end of the flight.
engine::SceneObject* CFeverModeBehaviour::SpawnFeverPompon(const engine::Vec3& spawn_pos) {
    engine::SceneObject* projectile = ProjectileTemplate();
    return projectile == nullptr
               ? nullptr
               : CGameUtil::Clone(projectile, CObjectPoolingSystem::Instance.Get(), true, spawn_pos,
                                  engine::IdentityQuat());
}

void CFeverModeBehaviour::DumpState(nlohmann::json& out) const {
    out["throws"] = ThrowCount;
    out["last_throw_sec"] = LastShootTime;
    out["in_flight"] = IsThrowInFlight;
    const CGroupBase* target = ClosestGroupForFever.Get();
    // The target is the last one picked, kept after the throw; it is written as JSON null if none
    // was picked or it no longer exists.
    out["target"] = target == nullptr ? nlohmann::json() : nlohmann::json(target->Object().Path());
}

void CFeverModeBehaviour::OnCreated() {
    // The player group and the pompon are required, and set-up throws without them. The audio
    // source may be absent, as `PlayClip` checks for it.
    Player = Object().GetComponent<CPlayerGroup>();
    if (Player.Get() == nullptr) {
        throw CSetupError("CFeverModeBehaviour on " + Object().Path() +
                          ": the object has no CPlayerGroup");
    }
    FeverPompon = Object().GetComponentInChildren<CFeverPompon>(true);
    if (FeverPompon.Get() == nullptr) {
        throw CSetupError("CFeverModeBehaviour on " + Object().Path() +
                          ": no CFeverPompon on the object or below it");
    }
    Audio = Object().GetComponent<engine::AudioSource>();
    // Starting the clock here makes the interval before the first throw count from creation.
    LastShootTime = CTime::GetInstance().GetTime();
    CGroupBase::RequireLevelProcessor(*this).AddListenerOnGameEndedEvent(*this,
                                                                         [this] { OnGameEnd(); });
}

void CFeverModeBehaviour::OnFrame() {
    const CFeverPompon* pompon = FeverPompon.Get();
    if (IsGameEnded || pompon == nullptr || !pompon->IsFeverPomponReady2Throw()) {
        return;
    }
    // The order matters: the range check comes last, so it runs only once the interval has passed,
    // and it sets the target that the next line passes on.
    if (CTime::GetInstance().ElpTime(LastShootTime, ShootRateSec) &&
        IsThereAnyAvaibleGroupForShoot()) {
        StartRoutine(Shoot(ClosestGroupForFever));
        if (CFeverController* meter = CFeverController::Instance.Get()) {
            // The meter empties at launch, not at the hit; a scene without a meter can still
            // throw.
            meter->UseFever();
        }
    }
}

engine::SceneObject* CFeverModeBehaviour::ProjectileTemplate() {
    // The container is looked up on first need and then kept; while it is not available, each call
    // tries again.
    if (ObjectContainer.Get() == nullptr) {
        if (const CProductSpecificGameManager* manager =
                CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get()) {
            ObjectContainer = manager->GetGenericGameObjectContainer();
        }
    }
    const CGenericGameObjectContainer* container = ObjectContainer.Get();
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    // Without a level processor the entry under key 0 is used.
    const int key = level == nullptr ? 0 : level->GetLevelKeyIndex();
    if (container != nullptr) {
        const auto entry = container->GameObjectsMap.find(key);
        // The entry needs at least three variations, since the projectile sits at index 2. A
        // missing container, key, variation or template all end at the one error below.
        if (entry != container->GameObjectsMap.end() &&
            entry->second.Variations.size() > kProjectileTemplatePosition) {
            if (engine::SceneObject* projectile =
                    entry->second.Variations[kProjectileTemplatePosition].Template.Get()) {
                return projectile;
            }
        }
    }
    engine::Log::Error("CFeverModeBehaviour on " + Object().Path() +
                       ": no fever projectile thrown: the game manager's template container " +
                       "has no template at position 2 under key " + std::to_string(key));
    return nullptr;
}

// Releases members one by one until the group has no more to give or `max_knocks` is reached. With
// two pompons the bound is 2000, so a group of 40 would end the loop by running out.
void CFeverModeBehaviour::KnockOffMembers(CGroupBase& target, std::int64_t max_knocks) {
    CAbsoringController* absorbing = target.GetAbsoringController();
    if (absorbing == nullptr) {
        return;
    }
    for (std::int64_t i = 0; i < max_knocks; ++i) {
        CCheerleaderBase* cheerleader = absorbing->GetNextAbsorableCheerleader();
        if (cheerleader == nullptr) {
            break;
        }
        // Members fly off along the target group's own forward direction, not along the
        // projectile's path.
        TargetDestructionDir = target.GetTransform().Forward() * TargetDestructionMagnitude;
        cheerleader->ShootedByOtherGroupOnFeverMode(TargetDestructionDir);
        // The loss is reported after the release and before the next member is requested, which
        // keeps the group's controller informed of each one.
        absorbing->OnLostCheerleaderByOtherGroup();
    }
}

void CFeverModeBehaviour::PlayClip(const std::string& clip) {
    engine::AudioSource* audio = Audio.Get();
    // A missing or inactive source, or an empty clip name, just means silence, so callers need no
    // checks of their own.
    if (audio != nullptr && audio->IsActiveAndEnabled() && !clip.empty()) {
        audio->PlayOneShot(clip);
    }
}
