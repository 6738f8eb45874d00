#pragma once
// The player group's fever throw: once the big pompon has grown to full size and a rival of 5
// or more is on screen within the fever range, the group throws it (at most every
// `ShootRateSec`); the projectile flies level to the rival in 0.75 s, and on arrival every
// cheerleader that rival has absorbed is knocked off its pyramid, newest first, flying off in
// the rival's forward direction. No throw starts after the end of play; one in flight always
// lands.
//
// A rival that is emptied while the projectile flies loses nothing; one that is destroyed is
// hit at the place it was last seen, harmlessly. The throw and the hit play `ThrowClip` and
// `HitClip` on the audio source of the group's object, when it has one.
//
// Sits on the player's group next to its `CPlayerGroup`, with a `CFeverPompon` below it (a
// `CSetupError` otherwise). The projectile is template 2 of the level's entry in the game
// manager's template container; without it a throw flies nothing but still hits.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/GenericGameObjectContainer.h"

class CFeverPompon;
class CGroupBase;
class CPlayerGroup;

class CFeverModeBehaviour : public engine::Component {
    SCENE_COMPONENT(CFeverModeBehaviour)
public:
    /// The group it sits on.
    engine::Ref<CPlayerGroup> Player;
    /// The rival chosen for the current or last throw.
    engine::Ref<CGroupBase> ClosestGroupForFever;
    /// Per-scene setting: minimum game seconds between two throws.
    float ShootRateSec = 0.3F;
    /// Game time the last throw started (creation time before the first), seconds.
    float LastShootTime = 0.0F;
    /// The game manager's template container (taken when first needed).
    engine::Ref<CGenericGameObjectContainer> ObjectContainer;
    /// The big pompon among the group's descendants.
    engine::Ref<CFeverPompon> FeverPompon;
    /// The last knock-off velocity handed out, metres per second.
    engine::Vec3 TargetDestructionDir{0.0F};
    /// Per-scene setting: speed given to knocked-off cheerleaders, metres per second.
    float TargetDestructionMagnitude = 5.0F;
    /// Set by the level's end-of-play event.
    bool IsGameEnded = false;
    /// The audio source on the same object, if any.
    engine::Ref<engine::AudioSource> Audio;
    /// Per-scene settings: clips of the throw and of the hit (`engine::AudioSource::Clip`).
    std::string ThrowClip = "throw";
    std::string HitClip = "hit";
    /// Throws started so far.
    int ThrowCount = 0;
    /// A projectile is in flight.
    bool IsThrowInFlight = false;

    static void Bind(auto& b) {
        b.Field("ShootRateSec", &CFeverModeBehaviour::ShootRateSec)
            .Field("TargetDestructionMagnitude", &CFeverModeBehaviour::TargetDestructionMagnitude)
            .Field("ThrowClip", &CFeverModeBehaviour::ThrowClip)
            .Field("HitClip", &CFeverModeBehaviour::HitClip);
    }

    /// When the player's group has its fever target in range: that target becomes
    /// `ClosestGroupForFever`, true. Otherwise false.
    bool IsThereAnyAvaibleGroupForShoot();
    /// The throw at `target_group` (a timed routine of this component).
    engine::Routine Shoot(engine::Ref<CGroupBase> target_group);
    /// An active clone of the projectile template at `spawn_pos` with identity rotation from
    /// the object pool; nullptr (and an error in the log) without that template.
    engine::SceneObject* SpawnFeverPompon(const engine::Vec3& spawn_pos);
    /// End-of-play listener.
    void OnGameEnd() { IsGameEnded = true; }

    /// "state" of the debug dump: `throws`, `last_throw_sec`, `in_flight` and `target` (the
    /// path of the last target, or null).
    void DumpState(nlohmann::json& out) const override;

protected:
    /// The group, the big pompon, the audio source, `LastShootTime` and the end listener.
    void OnCreated() override;
    /// Starts a throw when the big pompon is ready, the last one is `ShootRateSec` past and a
    /// target is in range; empties the fever meter then.
    void OnFrame() override;

private:
    /// The projectile template, or nullptr.
    engine::SceneObject* ProjectileTemplate();
    /// The hit: every absorbed member of `target` knocked off, newest first, at most
    /// `max_knocks` of them.
    void KnockOffMembers(CGroupBase& target, std::int64_t max_knocks);
    void PlayClip(const std::string& clip);
};
