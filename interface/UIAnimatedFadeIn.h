#pragma once
// A delayed elastic widening of the interface element it sits on (a result row, say): the
// element vanishes for `delay` seconds, then widens from nothing with an elastic overshoot of up
// to about 35 % in about 1/3 s and ends at exactly its recorded size.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class CUIAnimatedFadeIn : public engine::Component {
    SCENE_COMPONENT(CUIAnimatedFadeIn)
public:
    /// Starts the fade-in on the element's own rectangle (`engine::UiRect` on this object; a
    /// missing one raises `CSetupError`): records its size, waits a frame, sets the size to
    /// (0, 0), waits `delay` seconds (game time), then every frame adds 3 × frame time to t and
    /// sets the size to (width × ElasticOutBig(t), height); the first frame that begins with
    /// t >= 1 restores the recorded size. Stopped early (its object deactivated or destroyed),
    /// it also restores the recorded size, so that a pooled element comes back whole.
    void Animate(float delay);

private:
    engine::Routine CrAnimate(float delay);
};
