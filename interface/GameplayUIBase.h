#pragma once
// The gameplay user interface of a level scene. Only the operations the game manager calls are
// here so far (tutorial indicators, reward texts, run-mode add-ons); the panels, counters and
// reward animations come with the rest of the interface.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CGameplayUIBase : public engine::Component {
    POMPON_COMPONENT(CGameplayUIBase)
public:
    /// The live instance, set on creation; none once it is destroyed.
    static inline engine::Ref<CGameplayUIBase> Instance;

    /// Shows or hides the add-ons of the gameplay panel that belong to the run mode.
    virtual void ShowGamePlayRunModeAddOnUIs(bool /*val*/) {}

    /// Tutorial indicators: show or hide the horizontal-drag indicator.
    virtual void ShowHorizontalDragIndicator() {}
    virtual void HideHorizontalDragIndicator() {}
    /// Show or hide the horizontal-swipe indicator.
    virtual void ShowHorizontalSwipeIndicator() {}
    virtual void HideHorizontalSwipeIndicator() {}
    /// Show or hide the tap-and-drag indicator.
    virtual void ShowTapAndDragIndicator() {}
    virtual void HideTapAndDragIndicator() {}

    /// A flying reward text for `reward` coins earned at world `position` (metres), shifted by
    /// `screen_offset` pixels.
    virtual void StartPointCollectAnim(const engine::Vec3& /*position*/, int /*reward*/,
                                       const engine::Vec3& /*screen_offset*/,
                                       bool /*play_reward_sound*/) {}
    /// An emphasised reward text, without sound.
    virtual void StartPointCollectAnimVeryImportant(const engine::Vec3& /*position*/,
                                                    int /*reward*/,
                                                    const engine::Vec3& /*screen_offset*/) {}
    /// An emphasised reward text that pauses `mid_delay` seconds between its jump and its flight.
    virtual void StartPointCollectAnimVeryImportant(const engine::Vec3& /*position*/,
                                                    int /*reward*/,
                                                    const engine::Vec3& /*screen_offset*/,
                                                    float /*mid_delay*/) {}

protected:
    /// Becomes `Instance`.
    void OnCreated() override;
};
