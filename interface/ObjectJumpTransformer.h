#pragma once
// A hop, a pause and a straight flight: the object first jumps along an arc to a random point
// near its start, waits `MidDelay` seconds, then flies straight to `EndPoint` as
// `CObjectTransformer` does. Distances and heights are in canvas pixels for UI elements.

#include "engine/core/Math.h"
#include "interface/ObjectTransformer.h"

/// Before the first frame: starts `Timer`; with c a random point inside the unit circle,
/// `JumpPoint` = `StartPoint` + (c.x × `Radius`, c.y × `Radius` × `Ratio`, 0) and `JumpHeight` =
/// (0, a random value in [`JumpHeightMin`, `JumpHeightMax`], 0).
///
/// Every frame, with t = seconds on `Timer` and D = `JumpDurationSec`:
/// 1. Once, when `JumpOffset` > 0: `JumpHeight` is negated (the arc dips), `JumpPoint` moves by
///    -`JumpOffset` × 0.25 × screen width along x, and `JumpOffset` = 0.
/// 2. After the jump (`JumpFinished`): the straight flight of `CObjectTransformer`.
/// 3. t >= D + `MidDelay`: `Timer` restarts, `JumpFinished` is set and `StartPoint` =
///    `JumpPoint` (the flight starts next frame). D <= t < D + `MidDelay`: nothing (waiting).
/// 4. t < D: position = `StartPoint` + (`JumpPoint` - `StartPoint`) × clamp01(t / D) +
///    `JumpHeight` × sin(pi × t / D).
class CObjectJumpTransformer : public CObjectTransformer {
    SCENE_COMPONENT(CObjectJumpTransformer)
public:
    /// Game seconds of the hop.
    float JumpDurationSec = 0.5F;
    /// Limits of the arc's height, pixels.
    float JumpHeightMin = 150.0F;
    float JumpHeightMax = 200.0F;
    /// Sideways reach of the hop, pixels; vertically `Radius` × `Ratio`.
    float Radius = 180.0F;
    float Ratio = 0.4F;
    /// Set when the hop and the pause are over.
    bool JumpFinished = false;
    /// Where the hop lands.
    engine::Vec3 JumpPoint{0.0F};
    /// The arc's height at its middle.
    engine::Vec3 JumpHeight{0.0F};
    /// Game seconds between the hop and the flight.
    float MidDelay = 0.0F;
    /// Screen widths the landing point moves to the left, with a dipping arc (see step 1).
    float JumpOffset = 0.0F;

    static void Bind(auto& b) {
        CObjectTransformer::Bind(b);
        b.Field("JumpDurationSec", &CObjectJumpTransformer::JumpDurationSec)
            .Field("JumpHeightMin", &CObjectJumpTransformer::JumpHeightMin)
            .Field("JumpHeightMax", &CObjectJumpTransformer::JumpHeightMax)
            .Field("Radius", &CObjectJumpTransformer::Radius)
            .Field("Ratio", &CObjectJumpTransformer::Ratio)
            .Field("MidDelay", &CObjectJumpTransformer::MidDelay)
            .Field("JumpOffset", &CObjectJumpTransformer::JumpOffset);
    }

protected:
    /// Starts `Timer` and draws the hop.
    void OnBeforeFirstFrame() override;
    /// The steps above.
    void OnFrame() override;
};
