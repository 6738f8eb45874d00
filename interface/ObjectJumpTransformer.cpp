/*
 * Draws a random landing point and arc height once, then steps through hop, pause and flight on
 * one shared timer.
 */
#include "interface/ObjectJumpTransformer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasRect.h"

void CObjectJumpTransformer::OnBeforeFirstFrame() {
    Timer.Tick();
    engine::Random& random = engine::Runtime::Current()->GetRandom();
    const engine::Vec2 c = random.InsideUnitCircle();
    JumpPoint = StartPoint + engine::Vec3(c.x * Radius, c.y * Radius * Ratio, 0.0F);
    JumpHeight = engine::Vec3(0.0F, random.Range(JumpHeightMin, JumpHeightMax), 0.0F);
}

void CObjectJumpTransformer::OnFrame() {
    if (JumpOffset > 0.0F) {
        JumpHeight = -JumpHeight;
        JumpPoint.x -= JumpOffset * 0.25F * engine::kCanvasReferenceWidth;
        JumpOffset = 0.0F;
    }
    if (JumpFinished) {
        CObjectTransformer::OnFrame();
        return;
    }
    const float t = Timer.Tock();
    const float d = JumpDurationSec;
    if (t >= d + MidDelay) {
        Timer.Tick();
        JumpFinished = true;
        // The flight starts where the hop landed, with the timer back at zero.
        StartPoint = JumpPoint;
        return;
    }
    // Also keeps a duration of 0 from reaching the divisions below.
    if (t >= d) {
        return;
    }
    const float k = std::clamp(t / d, 0.0F, 1.0F);
    // The sine is 0 at both ends and 1 halfway, so at t = 0.25 of 0.5 seconds the full height is
    // added.
    SetPosition(Object(), StartPoint + (JumpPoint - StartPoint) * k +
                              JumpHeight * std::sin(std::numbers::pi_v<float> * t / d));
}
