/*
 * Sets up a figure's materials, renderer and animator, and passes animation requests on to its
 * controller. Creation finds the components; the one-time set-up before the first frame subscribes
 * to the level's start and end events and, in bandsman levels, takes the drum. A jump onto the
 * pyramid runs as a routine that moves the figure a little each frame between the somersault and
 * its exit. Missing parts leave their references empty, and later operations test for that.
 */
#include "gameplay/CheerleaderBase.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Quoted.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/Time.h"

namespace {

// The library material named `name`, or none for an empty name (the figure keeps what its
// renderer was authored with).
std::shared_ptr<engine::Material> MaterialNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return engine::MaterialLibrary::Shared().Get(name);
}

}  // namespace

std::string CCheerleaderBase::Describe() const {
    return std::string(TypeName()) + " on " + engine::Quoted(Object().Path()) + " (scene " +
           engine::Quoted(Object().GetScene().Name()) + ")";
}

void CCheerleaderBase::OnCreated() {
    // The names are resolved first because the branches below treat an empty material as "none
    // named" and then adopt the one on the renderer.
    CharacterMat = MaterialNamed(CharacterMatName);
    DrumMat = MaterialNamed(DrumMatName);

    engine::FigureRenderer* renderer =
        Object().GetComponentInChildren<engine::FigureRenderer>(true);
    CharacterMeshRenderer = renderer;
    if (renderer == nullptr) {
        engine::Log::Error(Describe() + ": a broken figure, no FigureRenderer among its objects");
    } else if (CharacterMat != nullptr) {
        renderer->SetMaterial(0, CharacterMat);
    } else {
        // No colour named: the colour the renderer was authored with is the figure's own, the
        // one it shows again when it is free.
        CharacterMat = renderer->GetMaterial(0);
    }

    engine::Animator* animator = Object().GetComponentInChildren<engine::Animator>(true);
    mAnimator = animator;
    if (animator == nullptr) {
        engine::Log::Error(Describe() + ": a broken figure, no Animator among its objects");
    } else {
        // The controller exists only when an animator was found, which is why the animation
        // methods below test it for null.
        AnimatorController = std::make_unique<CAnimatorController>(*animator);
    }
}

void CCheerleaderBase::OnBeforeFirstFrame() {
    AdjustInitilazionSettings();
}

void CCheerleaderBase::AdjustInitilazionSettings() {
    // The set-up is public and also runs before the first frame, so the flag keeps a second call
    // from registering the same listeners twice.
    if (IsInitializonSettingsExecuted) {
        return;
    }
    CProductSpecificLevelProcessor* level =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    if (level != nullptr) {
        level->AddListenerOnGameStartEvent(*this, [this] { OnGameStart(); });
        level->AddListenerOnGameEndedEvent(*this, [this] { OnGameEnd(); });
        if (level->GetLevelType() == ELevelType::Bandsman) {
            TakeDrumRenderer();
        }
    }
    // Set even when there is no level processor, so a later call does not try again.
    IsInitializonSettingsExecuted = true;
}

void CCheerleaderBase::TakeDrumRenderer() {
    engine::SceneObject* drum = Drum.Get();
    engine::MeshRenderer* renderer =
        drum != nullptr ? drum->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    // The drum's own colour sits in slot 1, so at least two slots are needed. On failure
    // DrumRenderer stays empty and later drum colour changes do nothing.
    if (renderer == nullptr || renderer->MaterialCount() < 2) {
        engine::Log::Error(Describe() +
                           ": a bandsman figure needs a Drum with a MeshRenderer of two material "
                           "slots");
        return;
    }
    DrumRenderer = renderer;
    if (DrumMat == nullptr) {
        DrumMat = renderer->GetMaterial(1);
    } else {
        renderer->SetMaterial(1, DrumMat);
    }
}

// A null material means "leave that slot as it is". The figure's own CharacterMat and DrumMat are
// not touched, so its original look can be restored from them.
void CCheerleaderBase::ChangeMaterial(std::shared_ptr<engine::Material> char_mat,
                                      std::shared_ptr<engine::Material> drum_mat) {
    if (engine::FigureRenderer* renderer = CharacterMeshRenderer.Get();
        renderer != nullptr && char_mat != nullptr) {
        renderer->SetMaterial(0, std::move(char_mat));
    }
    if (drum_mat != nullptr) {
        ChangeDrumMat(std::move(drum_mat));
    }
}

void CCheerleaderBase::ChangeDrumMat(std::shared_ptr<engine::Material> drum_mat) {
    if (engine::MeshRenderer* renderer = DrumRenderer.Get()) {
        renderer->SetMaterial(1, std::move(drum_mat));
    }
}

void CCheerleaderBase::Run(bool is_play) {
    if (AnimatorController == nullptr) {
        return;
    }
    if (is_play) {
        AnimatorController->PlayRunAnim();
    } else {
        AnimatorController->StopRunAnim();
    }
}

void CCheerleaderBase::Idle() {
    if (AnimatorController != nullptr) {
        AnimatorController->PlayIdle();
    }
}

void CCheerleaderBase::Salto() {
    if (AnimatorController != nullptr) {
        AnimatorController->Salto();
    }
}

void CCheerleaderBase::ExitSalto() {
    if (AnimatorController != nullptr) {
        AnimatorController->ExitSalto();
    }
}

void CCheerleaderBase::ExitSalto2Run() {
    if (AnimatorController != nullptr) {
        AnimatorController->ExitSaltotoRun();
    }
}

void CCheerleaderBase::PlayPyramidIdle(EPyramidIdleHandUp hand) {
    if (AnimatorController == nullptr) {
        return;
    }
    switch (hand) {
        case EPyramidIdleHandUp::LeftHanded:
            AnimatorController->PlayLeftHandedPyramidIdle();
            break;
        case EPyramidIdleHandUp::RightHanded:
            AnimatorController->PlayRightHandedPyramidIdle();
            break;
        case EPyramidIdleHandUp::NoHand:
            AnimatorController->PlayNoHandedPyramidIdle();
            break;
        // Two-handed shares the default branch, so an out-of-range value still gives a valid pose.
        case EPyramidIdleHandUp::TwoHanded:
        default:
            AnimatorController->PlayTwoHandedPyramidIdle();
            break;
    }
}

void CCheerleaderBase::PlayAnimAfterFallFromTower() {
    if (AnimatorController != nullptr) {
        // The reset does not touch the run boolean, so the figure keeps running while the pyramid
        // values are cleared.
        AnimatorController->PlayRunAnim();
        AnimatorController->ResetValuesAfterFallFromTower();
    }
}

void CCheerleaderBase::MoveOnAbsorbing(const engine::Vec3& target, float duration_sec) {
    StartRoutine(MoveOnAbsorbingCr(target, duration_sec));
}

// The target is taken by value because the routine lives on across frames, after the caller's
// vector may be gone.
engine::Routine CCheerleaderBase::MoveOnAbsorbingCr(engine::Vec3 target, float duration_sec) {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 start = transform.LocalPosition();
    const engine::Vec3 delta = target - start;
    // Height is left out: only the horizontal distance sets how high the jump rises.
    const float ground_distance = glm::length(engine::Vec2(delta.x, delta.z));
    // A jump of zero length has no direction: the peak is the start and the figure stays.
    const float length = glm::length(delta);
    const engine::Vec3 dir = length > 0.0F ? delta / length : engine::Vec3(0.0F);
    // The peak lies half the ground distance along the direction to the target, raised by the full
    // ground distance. From (0, 0, 0) to (3, 0, 4) the distance is 5 and the direction (0.6, 0,
    // 0.8), so the peak is (1.5, 5, 2).
    const engine::Vec3 peak =
        start + dir * (ground_distance * 0.5F) + engine::Vec3(0.0F, ground_distance, 0.0F);

    // Stored before the first suspension, so the place on the pyramid is known while the figure is
    // still in the air.
    TargetLocalPosOnPraymid = target;
    Salto();
    const float half = duration_sec * 0.5F;
    float t = 0.0F;
    // A duration of zero or less skips the loop, which also avoids dividing by a zero half; the
    // figure then goes straight to the target.
    while (t < duration_sec) {
        // Each half of the time covers one leg, with its own fraction from 0 to 1. For 0.8
        // seconds, t = 0.2 is midway from start to peak and t = 0.6 midway from peak to target.
        if (t <= half) {
            transform.SetLocalPosition(engine::SlerpVector(start, peak, t / half));
        } else {
            transform.SetLocalPosition(engine::SlerpVector(peak, target, (t - half) / half));
        }
        t += CTime::GetInstance().GetDeltaTime();
        co_await engine::NextFrame();
    }
    ExitSalto();
    // The last step in the loop usually falls short of the full duration, so the exact target is
    // set here.
    transform.SetLocalPosition(target);
}
