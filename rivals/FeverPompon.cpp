/*
 * Turns collected pompons into a size. Each counted pompon raises the target scale, the frame
 * update grows the current scale towards it, and the ready check looks at the current scale alone.
 * The pompon is therefore filled first and ready to throw a little later, when growth has caught
 * up. A throw resets the count and both scales together; the fever meter is fed from here but not
 * emptied here.
 */
#include "rivals/FeverPompon.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/SimpleOutline.h"
#include "library/Time.h"
#include "rivals/FeverController.h"

namespace {

// Growth speed of the big pompon, scale units per second.
constexpr float kGrowthPerSec = 10.0F;
// Spin speed of the big pompon, degrees per second.
constexpr float kSpinDegPerSec = 180.0F;

}  // namespace

void CFeverPompon::IncreaseCollectedPomponCount() {
    if (IsFeverPomponFilled()) {
        return;
    }
    CollectedPomponCount += 1.0F;
    // With a full size of 8, the third of 10 pompons gives 8 x 0.3 = 2.4. The clamp matters for a
    // fractional threshold: at 2.5 the third pompon makes the ratio 1.2, which must not push the
    // target past full size.
    TargetScaleMultiplier = std::clamp(
        MaximumScaleMultiplier * (CollectedPomponCount / ActivatedTreshHoldPomponCountForThrow),
        0.0F, MaximumScaleMultiplier);
    if (CFeverController* meter = CFeverController::Instance.Get()) {
        meter->AddFever(100.0F / ActivatedTreshHoldPomponCountForThrow);
    }
    // Because of the early return at the top, this holds only in the call that reaches the
    // threshold, so the colour is set once per fill.
    if (IsFeverPomponFilled()) {
        SetOutlineColor(FeverColor);
    }
}

bool CFeverPompon::IsFeverPomponFilled() const {
    return CollectedPomponCount >= ActivatedTreshHoldPomponCountForThrow;
}

bool CFeverPompon::IsFeverPomponReady2Throw() const {
    return CurrentScaleMultiplier >= MaximumScaleMultiplier;
}

int CFeverPompon::GetCollectedPomponCount() const {
    return static_cast<int>(CollectedPomponCount);
}

void CFeverPompon::Throw() {
    CollectedPomponCount = 0.0F;
    // The target must drop along with the current size, or the following frames would grow the
    // pompon again with nothing collected.
    TargetScaleMultiplier = 0.0F;
    CurrentScaleMultiplier = 0.0F;
    SetOutlineColor(InitialColor);
}

void CFeverPompon::SetOutlineColor(const engine::Color& color) {
    if (CSimpleOutline* outline = SimpleOutline.Get()) {
        outline->SetOutlineColor(color);
    }
}

void CFeverPompon::DumpState(nlohmann::json& out) const {
    out["count"] = GetCollectedPomponCount();
    out["scale"] = CurrentScaleMultiplier;
}

void CFeverPompon::OnCreated() {
    SimpleOutline = Object().GetComponentInChildren<CSimpleOutline>(true);
    const CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    // Without a level processor the cheerleader values apply, so full size is 10.
    LevelType = level == nullptr ? ELevelType::Cheerleader : level->GetLevelType();
    if (LevelType == ELevelType::Bandsman) {
        MaximumScaleMultiplier = 8.0F;
        RotateEulerDegree = engine::Vec3(0.0F, 0.0F, 1.0F) * kSpinDegPerSec;
    } else {
        MaximumScaleMultiplier = 10.0F;
        RotateEulerDegree = GetTransform().Right() * kSpinDegPerSec;
    }
    FeverColor = engine::Color(1.0F, 0.2684523F, 0.0F, 1.0F);
    CollectedPomponCount = 0.0F;
    TargetScaleMultiplier = 0.0F;
    CurrentScaleMultiplier = 0.0F;
    GetTransform().SetLocalScale(engine::Vec3(0.0F));
    InitialColor = engine::Color(1.0F);
    SetOutlineColor(InitialColor);
    if (engine::SceneObject* trail = TrailEffect.Get()) {
        trail->SetActive(false);
    }
}

void CFeverPompon::OnFrame() {
    TestShortcut();
    const float dt = CTime::GetInstance().GetDeltaTime();
    if (TargetScaleMultiplier > CurrentScaleMultiplier) {
        // A step may end slightly above the target and is not taken back; the ready check uses >=
        // and so accepts that. Growing from 0 to 10 takes about one second.
        CurrentScaleMultiplier += kGrowthPerSec * dt;
    }
    GetTransform().SetLocalScale(engine::Vec3(CurrentScaleMultiplier));
    if (Object().ChildCount() > 0) {
        engine::Transform& spin = Object().Child(0)->GetTransform();
        spin.SetLocalRotation(spin.LocalRotation() *
                              engine::QuatFromEulerDeg(RotateEulerDegree * dt));
    }
}

void CFeverPompon::TestShortcut() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    const engine::Input& in = runtime->GetInput();
    if (in.KeyHeld(engine::Key::S) && in.KeyWentDown(engine::Key::A)) {
        CollectedPomponCount = ActivatedTreshHoldPomponCountForThrow;
        // Setting the current size as well makes the ready check pass at once, with no growth to
        // wait for. The fever meter and the outline colour are left as they were.
        TargetScaleMultiplier = MaximumScaleMultiplier;
        CurrentScaleMultiplier = MaximumScaleMultiplier;
    }
}
