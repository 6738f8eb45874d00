#pragma once
// A UI element that slides in from outside its place and back out. On creation it records
// where the scene put it (`InPosition`, its rectangle's offset) and `OutPosition` =
// `InPosition` + (`SlideVector.x` x width, `SlideVector.y` x height); before the first frame it
// moves out. `SlideIn` (only while `Disabled` and not sliding) overshoots in along
// `ElasticOutSmall` at 2 per second of progress and ends `Enabled`; `SlideOut` (only while
// `Enabled` and not sliding) accelerates out along `InCubic` at 3 per second and ends
// `Disabled`. Progress uses the scaled frame time. Needs a `UiRect` on its own object.

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

/// Whether the element is in (`Enabled`) or out (`Disabled`).
ENGINE_ENUM(EButtonState, int, Enabled = 0, Disabled = 1);

class CSlideInButton : public engine::Component {
    SCENE_COMPONENT(CSlideInButton)
public:
    /// Progress per second of each slide.
    static constexpr float kSlideInRate = 2.0F;
    static constexpr float kSlideOutRate = 3.0F;

    /// Its own element, found on creation.
    engine::Ref<engine::UiRect> SlideInTransform;
    /// Offsets (parent pixels) of the placed and the slid-out position, set on creation.
    engine::Vec2 InPosition{0.0F};
    engine::Vec2 OutPosition{0.0F};
    /// Direction of the slide out, in widths and heights of the element.
    engine::Vec2 SlideVector{1.0F, 0.0F};
    /// The element's size, set on creation.
    engine::Vec2 Size{0.0F};
    /// One-shot test triggers, cleared when taken.
    bool TestIn = false;
    bool TestOut = false;
    EButtonState ButtonState = EButtonState::Disabled;

    static void Bind(auto& b) {
        b.Field("SlideVector", &CSlideInButton::SlideVector)
            .Field("TestIn", &CSlideInButton::TestIn)
            .Field("TestOut", &CSlideInButton::TestOut);
    }

    /// Slides in (see the header comment); nothing while in or sliding.
    void SlideIn();
    /// Slides out; nothing while out or sliding.
    void SlideOut();
    /// True while a slide runs.
    bool IsSliding() const { return sliding_; }

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    /// A deactivated object stops the slide's routine: the element may slide again.
    void OnDisabled() override;

private:
    engine::Routine SlideCr(engine::Vec2 from, engine::Vec2 to, float rate, bool in);

    bool sliding_ = false;
};
