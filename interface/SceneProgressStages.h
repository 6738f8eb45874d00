#pragma once
// Feeds a staged progress bar from the scene progression: one stage per regular level scene
// of the working list (the start-up scene not counted), the scenes before the current one
// finished, and the level captions from the level number shown to the player. Without a scene
// manager the bar shows one stage.
//
// Required: `StagedProgress` (`CSetupError` on creation otherwise).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "interface/StagedProgressUI.h"

class CSceneProgressStages : public engine::Component {
    SCENE_COMPONENT(CSceneProgressStages)
public:
    /// The bar fed.
    engine::Ref<CStagedProgressUI> StagedProgress;
    /// Fill of the current stage, 0..100 (the stage being played is shown part-way).
    float CurrentStagePercent = 35.0F;

    static void Bind(auto& b) {
        b.Field("StagedProgress", &CSceneProgressStages::StagedProgress)
            .Field("CurrentStagePercent", &CSceneProgressStages::CurrentStagePercent);
    }

    /// Stages finished so far, as the progression says.
    int FinishedStages() const { return finished_; }

protected:
    void OnCreated() override;
    /// Sets the count and the captions.
    void OnBeforeFirstFrame() override;
    /// Finishes one stage a time until the bar reached the progression, then fills the current.
    void OnFrame() override;

private:
    int finished_ = 0;
};
