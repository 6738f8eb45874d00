#include "interface/UIAnimatedFadeIn.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "library/Easing.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

// Named, not anonymous: it lives in a member routine's frame, and g++ warns about a frame with an
// anonymous type when this file is compiled inside a unit with others.
namespace fade_in_detail {

/// Puts the recorded size back unless the animation got to its end.
struct SizeRestorer {
    engine::Ref<engine::UiRect> rect;
    engine::Vec2 size{0.0F};
    bool done = false;
    SizeRestorer(engine::UiRect* r, engine::Vec2 s) : rect(r), size(s) {}
    SizeRestorer(const SizeRestorer&) = delete;
    SizeRestorer& operator=(const SizeRestorer&) = delete;
    ~SizeRestorer() {
        if (!done) {
            if (engine::UiRect* r = rect.Get()) {
                r->SetRectSize(size);
            }
        }
    }
};

}  // namespace fade_in_detail

using fade_in_detail::SizeRestorer;

void CUIAnimatedFadeIn::Animate(float delay) {
    if (Object().GetComponent<engine::UiRect>() == nullptr) {
        throw CSetupError("CUIAnimatedFadeIn on '" + Object().Path() +
                          "': the element has no rectangle (UiRect)");
    }
    StartRoutine(CrAnimate(delay));
}

engine::Routine CUIAnimatedFadeIn::CrAnimate(float delay) {
    // Held by handle: the rectangle may go away while the routine waits.
    const engine::Ref<engine::UiRect> target(Object().GetComponent<engine::UiRect>());
    const engine::Vec2 size = target.Get()->RectSize();
    // Without this, an element hidden mid-animation would keep a zero or partial width for good.
    SizeRestorer restorer(target.Get(), size);
    co_await engine::NextFrame();

    if (target.Get() == nullptr) {
        co_return;
    }
    target.Get()->SetRectSize(engine::Vec2(0.0F));
    co_await engine::WaitSeconds(delay);

    float t = 0.0F;
    for (;;) {
        engine::UiRect* r = target.Get();
        if (r == nullptr) {
            co_return;
        }
        if (t >= 1.0F) {
            r->SetRectSize(size);
            restorer.done = true;
            co_return;
        }
        t += CTime::GetInstance().GetDeltaTime() * 3.0F;
        r->SetRectSize(engine::Vec2(size.x * Easing::ElasticOutBig(t), size.y));
        co_await engine::NextFrame();
    }
}
