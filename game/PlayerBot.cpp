#include "game/PlayerBot.h"

#include <cmath>
#include <limits>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/GameManagerBase.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "rivals/FeverPompon.h"
#include "rivals/Pompon.h"

namespace game {

namespace {

// The bot plays like a casual player, so that the rivals' difficulty shows: it notices only the
// neutrals close around its group and re-aims its thumb about once a second. With these it wins
// the first levels almost always and loses some once the rivals have grown harder.
constexpr float kSightMeter = 5.0F;
// A smaller group this near is worth running at.
constexpr float kChaseMeter = 5.0F;
constexpr std::int64_t kReactionFrames = 50;

engine::Vec2 Flat(const engine::Vec3& v) {
    return {v.x, v.z};
}

engine::Vec2 Unit(engine::Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-4F && std::isfinite(length) ? v / length : engine::Vec2(0.0F);
}

// The first corner of the mesh's path from `from` to `to` that lies away from `from`; the
// straight line when there is no path.
engine::Vec2 Toward(const engine::Vec3& from, const engine::Vec3& to,
                    engine::NavigationSystem* nav) {
    if (nav != nullptr && nav->HasMesh()) {
        engine::NavPath path;
        if (nav->CalculatePath(from, to, nav->AreaMask("Walkable"), path)) {
            for (std::size_t i = 1; i < path.corners.size(); ++i) {
                const engine::Vec2 step = Flat(path.corners[i] - from);
                if (glm::length(step) > 0.25F) {
                    return Unit(step);
                }
            }
        }
    }
    return Unit(Flat(to - from));
}

}  // namespace

engine::Vec2 PlayerBot::ChooseDirection(const engine::Vec3& self, int self_size,
                                        const std::vector<engine::Vec3>& neutrals,
                                        const std::vector<Group>& others,
                                        const engine::Vec3& fallback,
                                        engine::NavigationSystem* nav) {
    // Away from larger groups first: a larger group takes members, a neutral only adds one.
    engine::Vec2 away(0.0F);
    for (const Group& g : others) {
        const engine::Vec2 from_group = Flat(self - g.position);
        const float distance = glm::length(from_group);
        if (g.size > self_size && distance < g.near_meter) {
            // The nearer the group, the stronger the push.
            const float weight = 1.0F + (g.near_meter - distance) / std::max(g.near_meter, 1e-3F);
            away += (distance > 1e-4F ? from_group / distance : engine::Vec2(1.0F, 0.0F)) * weight;
        }
    }
    const engine::Vec3* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Vec3& n : neutrals) {
        const float d = glm::length(Flat(n - self));
        if (d < best) {
            best = d;
            nearest = &n;
        }
    }
    const engine::Vec2 seek = nearest != nullptr ? Toward(self, *nearest, nav)
                              : glm::length(Flat(fallback - self)) > 2.0F
                                  ? Toward(self, fallback, nav)
                                  : engine::Vec2(0.0F);
    if (glm::length(away) > 0.0F) {
        // A little of the seek keeps it from running straight into a wall behind it.
        return Unit(Unit(away) * 2.0F + seek * 0.5F);
    }
    return seek;
}

PlayerBot::Status PlayerBot::Step(engine::ScriptedInput& input, std::int64_t frame,
                                  engine::Runtime& runtime) {
    CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    if (level_id_ != 0 && (level == nullptr || level->InstanceId() != level_id_)) {
        // The scene (or the level) it played has gone.
        StickGesture::Release(input, frame, runtime);
        return Status::LevelEnded;
    }
    if (level == nullptr || level->LevelState == ELevelState::Init) {
        return Status::Waiting;
    }
    if (level_id_ == 0 && level->LevelState != ELevelState::Playing) {
        // A level that ended before the bot took over (the one before, while the next is being
        // started): wait for the next one to play.
        return Status::Waiting;
    }
    level_id_ = level->InstanceId();
    const CGroupBase* self = level->PlayerGroup.Get();
    const CGameManagerBase* manager = CGameManagerBase::Instance.Get();
    if (level->LevelState != ELevelState::Playing || self == nullptr) {
        // Play is over: the finger goes up while the coins are paid out and the outcome falls.
        StickGesture::Release(input, frame, runtime);
        const bool decided =
            level->LevelState == ELevelState::EndGame ||
            (manager != nullptr && manager->EndGameState != EEndGameState::YetUndetermined);
        return decided || self == nullptr ? Status::LevelEnded : Status::Waiting;
    }

    const engine::Vec3 self_position = self->GetTransform().Position();
    if (frame < next_aim_frame_) {
        StickGesture::Hold(input, frame, runtime,
                           manager != nullptr ? manager->Joystick.Get() : nullptr, last_direction_);
        return Status::Steering;
    }
    next_aim_frame_ = frame + kReactionFrames;
    std::vector<engine::Vec3> neutrals;
    if (CNeutralAIContainer* container = level->GetNeutralAIContainer()) {
        for (const engine::Ref<CCheerleaderBase>& n : container->GetNeutralAIs()) {
            if (const CCheerleaderBase* neutral = n.Get()) {
                const engine::Vec3 at = neutral->GetTransform().Position();
                if (glm::length(Flat(at - self_position)) <= kSightMeter) {
                    neutrals.push_back(at);
                }
            }
        }
    }
    // Loose pompons lying near it fill the fever meter: it runs over them like a player would,
    // while the big pompon can still take them.
    const auto* player = dynamic_cast<const CPlayerGroup*>(self);
    const CFeverPompon* fever = player != nullptr ? player->FeverPompon.Get() : nullptr;
    if (fever != nullptr && !fever->IsFeverPomponFilled()) {
        for (const engine::SceneObject* object : runtime.GetWorld().FindAllWithTag("Pompon")) {
            const CPompon* pompon = object->GetComponent<CPompon>();
            const engine::BoxCollider* collider =
                pompon != nullptr ? pompon->GetCollider() : nullptr;
            const engine::Vec3 at = object->GetTransform().Position();
            if (collider != nullptr && collider->IsEnabled() && at.y < 1.0F &&
                glm::length(Flat(at - self_position)) <= kSightMeter) {
                neutrals.push_back(at);
            }
        }
    }
    std::vector<Group> others;
    if (CGroupContainer* groups = level->GetGroupContainer()) {
        for (const engine::Ref<CGroupBase>& g : groups->GetGroups()) {
            const CGroupBase* group = g.Get();
            if (group != nullptr && group != self) {
                others.push_back({.position = group->GetTransform().Position(),
                                  .size = group->GetGroupCount(),
                                  .near_meter = group->BeClose2OtherGroupTreshHoldDistanceMeter});
                // A smaller group close by has members to take (and pompons to spill).
                const Group& other = others.back();
                if (other.size >= 2 && other.size < self->GetGroupCount() &&
                    glm::length(Flat(other.position - self_position)) <= kChaseMeter) {
                    neutrals.push_back(other.position);
                }
            }
        }
    }
    last_direction_ = ChooseDirection(self_position, self->GetGroupCount(), neutrals, others,
                                      level->GetCenterOfLevel(), &runtime.Navigation());
    StickGesture::Hold(input, frame, runtime,
                       manager != nullptr ? manager->Joystick.Get() : nullptr, last_direction_);
    return Status::Steering;
}

}  // namespace game
