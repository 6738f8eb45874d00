#pragma once
// The horizontal race progress bar: one icon per racer (the player's first, then the rivals'),
// each placed along the bar by its normalised position.
//
// Sits on the bar's scene object; the icons are clones of `PlayerIcon` and `EnemyIcon` (each
// with a `CProgressbarRacer` on its root) made as the bar's children. An unset template or one
// without that component raises `CSetupError` naming the bar.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/IProgressBarController.h"
#include "rivals/ProgressbarRacer.h"

class CProgressBar : public engine::Component, public IProgressBarController {
    SCENE_COMPONENT(CProgressBar)
public:
    /// Per-scene settings: the player's and the rivals' icon templates.
    engine::Ref<engine::SceneObject> PlayerIcon;
    engine::Ref<engine::SceneObject> EnemyIcon;
    /// The icons, the player's first.
    std::vector<engine::Ref<CProgressbarRacer>> RacerIcons;

    static void Bind(auto& b) {
        b.Field("PlayerIcon", &CProgressBar::PlayerIcon)
            .Field("EnemyIcon", &CProgressBar::EnemyIcon);
    }

    /// Rebuilds the icons when there are none, when their number differs from the number of
    /// positions or when one of them is gone; then places icon i at position i (0 the bar's left
    /// end, 1 its right end). An empty list is refused with an error in the debug log: the
    /// player's icon always exists.
    void SetRacerPositions(const std::vector<float>& normalized_positions) override;
    /// Destroys the icons' scene objects; icon 0 becomes a clone of `PlayerIcon`, icons 1 to
    /// `racer_count` - 1 clones of `EnemyIcon`, all children of the bar. `racer_count` is at least
    /// 1 (the player's icon is made whatever it is).
    void InıtializeProgressBar(int racer_count);

private:
    /// The icon template `tmpl` (the field `field`), checked.
    const engine::SceneObject& RequireIcon(const engine::Ref<engine::SceneObject>& tmpl,
                                           const char* field) const;
    bool IconsMatch(std::size_t count) const;
};
