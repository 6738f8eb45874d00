#pragma once
// A group of objects shown and hidden together: by activating them, and by shrinking them to
// zero scale while the group counts as invisible (so a group can be active yet unseen).

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// On creation the local scale of every listed object is recorded and
/// `SetIsVisible(InitialVisibility)` applied, unless the group was already shown or hidden
/// before (a controller on an inactive panel is created only when the panel is switched on,
/// after the main menu has hidden the group: the earlier call stands). After every frame each
/// listed object gets zero scale while `IsVisible` is false and its recorded scale while it is
/// true. With `ProcessUserInput`, holding Right Shift and pressing O toggles `IsVisible` (only
/// while a keyboard is attached).
class CObjectVisibilityController : public engine::Component {
    SCENE_COMPONENT(CObjectVisibilityController)
public:
    /// Keep the group invisible (zero scale) when gameplay shows it.
    bool OverrideGamePlayVisibility = false;
    /// Offer the Right Shift + O test key.
    bool ProcessUserInput = true;
    /// `IsVisible` applied on creation.
    bool InitialVisibility = true;
    /// The group.
    std::vector<engine::Ref<engine::SceneObject>> ObjectList;
    /// Despite the name, the local scales of `ObjectList` recorded on creation (one per entry;
    /// one for an entry that was not set).
    std::vector<engine::Vec3> ObjectListInitialPositions;
    /// Whether the group counts as visible.
    bool IsVisible = true;

    static void Bind(auto& b) {
        b.Field("OverrideGamePlayVisibility",
                &CObjectVisibilityController::OverrideGamePlayVisibility)
            .Field("ProcessUserInput", &CObjectVisibilityController::ProcessUserInput)
            .Field("InitialVisibility", &CObjectVisibilityController::InitialVisibility)
            .Field("ObjectList", &CObjectVisibilityController::ObjectList);
    }

    /// `IsVisible` = `val`; every listed object activated (true) or deactivated (false).
    void SetIsVisible(bool val);
    /// Every listed object activated or deactivated by `val`; `IsVisible` = `val` and not
    /// `OverrideGamePlayVisibility`.
    void SetIsVisibleAtGamePlay(bool val);

protected:
    /// Records the scales and applies `InitialVisibility`.
    void OnCreated() override;
    /// The test key.
    void OnFrame() override;
    /// Zero or recorded scales.
    void OnAfterFrame() override;

private:
    void SetActiveAll(bool active);

    bool created_ = false;
    // `SetIsVisible` or `SetIsVisibleAtGamePlay` was called before the creation.
    bool set_before_creation_ = false;
};
