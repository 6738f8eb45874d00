#pragma once
// The big pompon the player's group carries: every collected pompon makes it grow, at the
// threshold (10 by default) its outline turns to the fever colour, and once it has grown to
// full size the group's fever behaviour throws it. It spins its first child all the while.
//
// Sits on a child of the player's group; its first child is the spinning mesh, and a
// `CSimpleOutline` on it or below it carries the outline colour.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/LevelType.h"

class CSimpleOutline;

class CFeverPompon : public engine::Component {
    SCENE_COMPONENT(CFeverPompon)
public:
    /// Per-scene setting: a trail under the pompon, switched off on creation and not used.
    engine::Ref<engine::SceneObject> TrailEffect;
    /// Pompons collected since the last throw; never above the threshold.
    float CollectedPomponCount = 0.0F;
    /// Per-scene setting: pompons needed for a throw.
    float ActivatedTreshHoldPomponCountForThrow = 10.0F;
    /// The size the pompon grows towards (uniform local scale).
    float TargetScaleMultiplier = 0.0F;
    /// The size now (uniform local scale).
    float CurrentScaleMultiplier = 0.0F;
    /// Full size: 10 on cheerleader levels, 8 on bandsman levels (set on creation).
    float MaximumScaleMultiplier = 10.0F;
    /// Spin of the first child, degrees per second about its own axes (set on creation).
    engine::Vec3 RotateEulerDegree{0.0F};
    /// Outline colour while filling: white.
    engine::Color InitialColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Outline colour when full: orange-red.
    engine::Color FeverColor{1.0F, 0.2684523F, 0.0F, 1.0F};
    /// The level's type, read on creation.
    ELevelType LevelType = ELevelType::Cheerleader;
    /// The outline on the pompon or below it; none leaves the colour unshown.
    engine::Ref<CSimpleOutline> SimpleOutline;

    static void Bind(auto& b) {
        b.Field("TrailEffect", &CFeverPompon::TrailEffect)
            .Field("ActivatedTreshHoldPomponCountForThrow",
                   &CFeverPompon::ActivatedTreshHoldPomponCountForThrow);
    }

    /// One collected pompon has arrived: count, growth target, 100 / threshold percent of
    /// fever, and the fever colour at the threshold. Nothing once the threshold is reached.
    void IncreaseCollectedPomponCount();
    /// The count has reached the threshold (the group collects no more pompons).
    bool IsFeverPomponFilled() const;
    /// The pompon has grown to full size (a throw may start).
    bool IsFeverPomponReady2Throw() const;
    /// The count, truncated.
    int GetCollectedPomponCount() const;
    float GetScaleMultiplier() const { return CurrentScaleMultiplier; }
    /// Starts over: count and both sizes 0, outline back to `InitialColor`.
    void Throw();
    /// The outline's colour (nothing without an outline).
    void SetOutlineColor(const engine::Color& color);

    /// "state" of the debug dump: `count` (pompons) and `scale`.
    void DumpState(nlohmann::json& out) const override;

protected:
    /// Outline, level type, full size and spin axis; empty and white.
    void OnCreated() override;
    /// Test shortcut, growth, scale and spin.
    void OnFrame() override;

private:
    /// Desktop test shortcut: A pressed while S is held fills the pompon at once.
    void TestShortcut();
};
