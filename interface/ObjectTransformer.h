#pragma once
// A straight flight of an object from `StartPoint` to `EndPoint` in `TravelTimeSec` game
// seconds, then a callback and the end of the object or of this component.
//
// Positions: for an object with a `UiRect` they are canvas pixels (x, y; z unused), since the
// flying texts live on the screen-space canvas; for any other object world metres. "Screen
// width" below is the canvas's reference width.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "interface/LifeTimeNotifierDelegate.h"
#include "library/TickTock.h"

namespace engine {
class SceneObject;
}

/// Every frame, with t = seconds on `Timer` (started before the first frame) and T =
/// `TravelTimeSec`:
/// 1. Once, when `Offset` > 0: `EndScale` = 0.5, `EndOffset` = (`Offset` × 1.5 × screen width,
///    0, 0), `Offset` = 0.
/// 2. t < T: with k = clamp01(t / T) and a = 1 - t / T, position = `StartPoint` + (`EndPoint` -
///    a × `EndOffset` - `StartPoint`) × k; when `EndScale` != 1, local scale = one + (`EndScale`
///    × one - one) × k.
/// 3. t >= T: `LifeTimeNotifier` (if set) gets the object; then with `DestroyObjectWhenFinished`
///    the object is disposed of through the object pool (`UseObjectPoolingSystem`: deactivated
///    at once and parked) or destroyed, without it only this component is destroyed.
class CObjectTransformer : public engine::Component {
    SCENE_COMPONENT(CObjectTransformer)
public:
    /// End the object (true) or only this component (false) on arrival.
    bool DestroyObjectWhenFinished = true;
    /// Where the flight starts and ends (see the positions above).
    engine::Vec3 StartPoint{0.0F};
    engine::Vec3 EndPoint{0.0F};
    /// Game seconds of the flight.
    float TravelTimeSec = 0.0F;
    /// Called with the object on arrival. Not a setting (not cloned).
    LifeTimeNotifierDelegate LifeTimeNotifier;
    /// Started before the first frame.
    CTickTock Timer;
    /// Dispose of the object through the object pool rather than destroying it.
    bool UseObjectPoolingSystem = true;
    /// Screen widths the flight's end is pulled to the right at its start (see step 1).
    float Offset = 0.0F;
    /// Offset of the end that shrinks to nothing over the flight, pixels.
    engine::Vec3 EndOffset{0.0F};
    /// Uniform local scale reached at the end.
    float EndScale = 1.0F;

    static void Bind(auto& b) {
        b.Field("DestroyObjectWhenFinished", &CObjectTransformer::DestroyObjectWhenFinished)
            .Field("StartPoint", &CObjectTransformer::StartPoint)
            .Field("EndPoint", &CObjectTransformer::EndPoint)
            .Field("TravelTimeSec", &CObjectTransformer::TravelTimeSec)
            .Field("UseObjectPoolingSystem", &CObjectTransformer::UseObjectPoolingSystem)
            .Field("Offset", &CObjectTransformer::Offset)
            .Field("EndOffset", &CObjectTransformer::EndOffset)
            .Field("EndScale", &CObjectTransformer::EndScale);
    }

    /// The position of `obj` as the transformers use it: its pivot in canvas pixels when it has
    /// a `UiRect` (z 0), else its world position.
    static engine::Vec3 GetPosition(const engine::SceneObject& obj);
    /// Moves `obj` to `pos` (see `GetPosition`).
    static void SetPosition(engine::SceneObject& obj, const engine::Vec3& pos);

protected:
    /// Starts `Timer`.
    void OnBeforeFirstFrame() override;
    /// The straight flight.
    void OnFrame() override;
    /// Step 3 after the callback: ends the object or this component.
    void Finish();
};
