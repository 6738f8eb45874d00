/*
 * Keeps one icon per racer and moves the icons to the positions it is given. SetRacerPositions is
 * the way in: it asks IconsMatch whether the present icons still fit, has them rebuilt if not,
 * then hands position i to icon i. The rebuild has RequireIcon check the templates first, so a bad
 * setting throws while the old icons are still in place.
 */
#include "rivals/ProgressBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "library/FrameworkErrors.h"

// An empty list never matches, whatever the count. One dead reference is enough to have the whole
// row rebuilt.
bool CProgressBar::IconsMatch(std::size_t count) const {
    if (RacerIcons.empty() || RacerIcons.size() != count) {
        return false;
    }
    for (const engine::Ref<CProgressbarRacer>& icon : RacerIcons) {
        if (icon.Get() == nullptr) {
            return false;
        }
    }
    return true;
}

void CProgressBar::SetRacerPositions(const std::vector<float>& normalized_positions) {
    if (normalized_positions.empty()) {
        engine::Log::Error("CProgressBar on '" + Object().Path() +
                           "': no racer positions (the player's is always needed)");
        return;
    }
    if (!IconsMatch(normalized_positions.size())) {
        InıtializeProgressBar(static_cast<int>(normalized_positions.size()));
    }
    for (std::size_t i = 0; i < normalized_positions.size(); ++i) {
        if (CProgressbarRacer* icon = RacerIcons[i].Get()) {
            icon->SetPosition(normalized_positions[i]);
        }
    }
}

const engine::SceneObject& CProgressBar::RequireIcon(const engine::Ref<engine::SceneObject>& tmpl,
                                                     const char* field) const {
    const engine::SceneObject* source = tmpl.Get();
    if (source == nullptr) {
        throw CSetupError("CProgressBar on '" + Object().Path() + "': " + field + " is not set");
    }
    if (source->GetComponent<CProgressbarRacer>() == nullptr) {
        throw CSetupError("CProgressBar on '" + Object().Path() + "': " + field + " '" +
                          source->Path() + "' has no CProgressbarRacer on its root");
    }
    return *source;
}

void CProgressBar::InıtializeProgressBar(int racer_count) {
    // Both templates are checked before the old icons go.
    const engine::SceneObject& player = RequireIcon(PlayerIcon, "PlayerIcon");
    // EnemyIcon may stay unset while the player races alone: with a count of 1 it is not checked,
    // and the loop below does not run.
    const engine::SceneObject* enemy =
        racer_count > 1 ? &RequireIcon(EnemyIcon, "EnemyIcon") : nullptr;
    for (const engine::Ref<CProgressbarRacer>& icon : RacerIcons) {
        if (CProgressbarRacer* racer = icon.Get()) {
            racer->Object().Destroy();
        }
    }
    RacerIcons.clear();
    const auto make = [this](const engine::SceneObject& source) {
        RacerIcons.emplace_back(
            GetWorld().Clone(source, &Object())->GetComponent<CProgressbarRacer>());
    };
    make(player);
    // Starts at 1 because the player's icon is already in; a count of 3 gives one player clone and
    // two enemy clones.
    for (int i = 1; i < racer_count; ++i) {
        make(*enemy);
    }
}
