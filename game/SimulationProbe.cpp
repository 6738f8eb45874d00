#include "game/SimulationProbe.h"

#include "engine/time/Clock.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "rivals/AIGroup.h"
#include "rivals/FeverModeBehaviour.h"

namespace game {

void SimulationProbe::Watch(CProductSpecificLevelProcessor& level, const engine::Clock& clock) {
    level_ = &level;
    clock_ = &clock;
    figures_ = {};
    // After the level's own start listeners: the registries and the player's group are set.
    started_ = level.OnGameStarted.Connect([this] { OnStarted(); });
    ended_ = level.OnGameGameEnded.Connect([this] { OnEnded(); });
}

void SimulationProbe::OnStarted() {
    figures_.started = true;
    start_sec_ = clock_->GameTime();
    const CProductSpecificLevelProcessor* level = level_.Get();
    const CPlayerGroup* player = level != nullptr ? level->PlayerGroup.Get() : nullptr;
    CAbsoringController* absorbing = player != nullptr ? player->AbsoringController.Get() : nullptr;
    if (absorbing == nullptr) {
        return;
    }
    // The group starts with its leader alone and cannot lose before it has gained, so its
    // first change is its first absorb.
    grew_ = absorbing->OnGroupCountChange.Connect([this] {
        if (figures_.first_absorb_sec < 0.0 && !figures_.ended) {
            figures_.first_absorb_sec = clock_->GameTime() - start_sec_;
        }
    });
}

void SimulationProbe::OnEnded() {
    figures_.ended = true;
    const CProductSpecificLevelProcessor* level = level_.Get();
    if (level == nullptr) {
        return;
    }
    if (const CPlayerGroup* player = level->PlayerGroup.Get()) {
        figures_.player_size = player->GetGroupCount();
        if (const auto* fever = player->Object().GetComponent<CFeverModeBehaviour>()) {
            figures_.fever_throws = fever->ThrowCount;
        }
    }
    for (const engine::Ref<CAIGroup>& rival : level->AIGroups) {
        if (const CAIGroup* group = rival.Get()) {
            figures_.rival_sizes.push_back(group->GetGroupCount());
        }
    }
}

}  // namespace game
