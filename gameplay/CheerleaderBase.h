#pragma once
// Every figure of the game: a group's leader, a neutral cheerleader or a pyramid member. Holds
// the figure's materials (slot 0 of the character renderer: its colour; slot 1 of the drum
// renderer in bandsman levels), its animation driver, its jump onto the pyramid and its poses.
//
// Material settings are library names (`CharacterMat`, `DrumMat` in scene files), resolved on
// creation into the material fields; with no name, the figure's own material is the one its
// renderer was authored with (slot 0 of the character renderer, slot 1 of the drum renderer).
//
// A figure without a `FigureRenderer` or an `Animator` among its objects is a broken template:
// an error names it, and the operations that need them do nothing.

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AnimatorController.h"
#include "gameplay/PyramidIdleHandUp.h"

class CGroupBase;

class CCheerleaderBase : public engine::Component {
    SCENE_COMPONENT(CCheerleaderBase)
public:
    /// The figure's own character material.
    std::shared_ptr<engine::Material> CharacterMat;
    /// The figure's own drum material (bandsman figures).
    std::shared_ptr<engine::Material> DrumMat;
    /// Created on creation for `mAnimator`.
    std::unique_ptr<CAnimatorController> AnimatorController;
    /// The first figure renderer among the figure's descendants.
    engine::Ref<engine::FigureRenderer> CharacterMeshRenderer;
    /// Per-scene setting: the figure's width, metres (pyramid spacing).
    float WideMeterOfCharacter = 0.55F;
    /// Per-scene setting: the figure's height, metres (pyramid floor heights).
    float HeightMeterOfCharacter = 1.6F;
    /// The first animator among the figure's descendants.
    engine::Ref<engine::Animator> mAnimator;
    /// Set by the start-of-play event.
    bool IsGameStarted = false;
    /// Set by the end-of-play event.
    bool IsGameEnded = false;
    /// The figure's place on its group's pyramid, group-local metres; set when a jump starts.
    engine::Vec3 TargetLocalPosOnPraymid{0.0F};
    /// Guards the one-time set-up.
    bool IsInitializonSettingsExecuted = false;
    /// Per-scene setting: the drum a bandsman figure carries; none on cheerleaders.
    engine::Ref<engine::SceneObject> Drum;
    /// The drum's renderer, taken in bandsman levels.
    engine::Ref<engine::MeshRenderer> DrumRenderer;

    /// Per-scene settings: library names of `CharacterMat` and `DrumMat`.
    std::string CharacterMatName;
    std::string DrumMatName;

    static void Bind(auto& b) {
        b.Field("CharacterMat", &CCheerleaderBase::CharacterMatName)
            .Field("DrumMat", &CCheerleaderBase::DrumMatName)
            .Field("WideMeterOfCharacter", &CCheerleaderBase::WideMeterOfCharacter)
            .Field("HeightMeterOfCharacter", &CCheerleaderBase::HeightMeterOfCharacter)
            .Field("Drum", &CCheerleaderBase::Drum);
    }

protected:
    /// Takes the renderer (showing `CharacterMat`) and the animator, creates the controller.
    void OnCreated() override;
    /// Runs the one-time set-up.
    void OnBeforeFirstFrame() override;
    /// Nothing here.
    void OnFrame() override {}

public:
    /// A group took the figure. Nothing here; the neutral overrides it.
    virtual void OnAbsorbedBySomeGroup(CGroupBase& /*group*/) {}
    /// A fever shot knocked the figure off a pyramid; `connected_group_forward` is the holding
    /// group's forward times the shot's strength. Nothing here; the neutral overrides it.
    virtual void ShootedByOtherGroupOnFeverMode(const engine::Vec3& /*connected_group_forward*/) {}

    /// The one-time set-up: start/end listeners, and the drum material in bandsman levels.
    void AdjustInitilazionSettings();
    /// Slot 0 of the character renderer = `char_mat`; with `drum_mat`, also `ChangeDrumMat`.
    void ChangeMaterial(std::shared_ptr<engine::Material> char_mat,
                        std::shared_ptr<engine::Material> drum_mat);
    /// Slot 1 of `DrumRenderer` = `drum_mat`.
    void ChangeDrumMat(std::shared_ptr<engine::Material> drum_mat);
    /// Run animation on (true) or off.
    void Run(bool is_play);
    /// The ground idle.
    void Idle();
    /// The somersault and its two exits.
    void Salto();
    void ExitSalto();
    void ExitSalto2Run();
    /// The pyramid pose for `hand` (two-handed for any value outside the enumeration).
    void PlayPyramidIdle(EPyramidIdleHandUp hand);
    /// Run animation, then the animator's values reset after a fall.
    void PlayAnimAfterFallFromTower();
    /// Starts the jump onto the pyramid (`MoveOnAbsorbingCr`).
    void MoveOnAbsorbing(const engine::Vec3& target, float duration_sec);
    /// The jump: a spherical arc in group-local space to `target` over `duration_sec` seconds.
    engine::Routine MoveOnAbsorbingCr(engine::Vec3 target, float duration_sec);

    /// Start- and end-of-play listeners.
    void OnGameStart() { IsGameStarted = true; }
    void OnGameEnd() { IsGameEnded = true; }
    void SetIsGameStarted(bool val) { IsGameStarted = val; }
    bool GetIsGameStarted() const { return IsGameStarted; }
    bool GetIsGameEnded() const { return IsGameEnded; }
    float GetWideMeterOfCharacter() const { return WideMeterOfCharacter; }
    float GetHeightMeterOfCharacter() const { return HeightMeterOfCharacter; }
    const engine::Vec3& GetTargetLocalPosOnPraymid() const { return TargetLocalPosOnPraymid; }
    const std::shared_ptr<engine::Material>& GetCharacterMat() const { return CharacterMat; }
    const std::shared_ptr<engine::Material>& GetDrumMat() const { return DrumMat; }
    CAnimatorController* GetAnimatorController() const { return AnimatorController.get(); }

protected:
    /// "<type> on '<object path>' (scene '<scene>')", for messages.
    std::string Describe() const;

private:
    /// Bandsman levels: `DrumRenderer` from `Drum`, showing `DrumMat` in slot 1 (or, with no
    /// drum material named, taking slot 1 as the figure's own); an error naming the figure when
    /// the drum or its two slots are missing.
    void TakeDrumRenderer();
};
