/*
 * Translates the scene progression into stages of a progress bar. The counts are read once before
 * the first frame; after that each frame pushes at most one stage forward, at the pace the bar
 * allows.
 */
#include "interface/SceneProgressStages.h"

#include <algorithm>

#include "framework/SceneManagerBase.h"
#include "interface/WidgetSetup.h"

void CSceneProgressStages::OnCreated() {
    widget_setup::Require(*this, StagedProgress, "StagedProgress");
}

void CSceneProgressStages::OnBeforeFirstFrame() {
    int stages = 1;
    int level = 1;
    if (const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        // With `RegularSceneCount` 6 and `CurrentSceneInd` 3 there are 5 stages, 2 of them
        // finished; index 0 gives -1, clamped to 0.
        stages = std::max(1, scenes->RegularSceneCount - 1);
        finished_ = std::clamp(scenes->CurrentSceneInd - 1, 0, stages);
        level = scenes->GetLevelIndex();
    }
    StagedProgress->SetStageCount(stages);
    StagedProgress->SetLevels(level);
}

void CSceneProgressStages::OnFrame() {
    CStagedProgressUI* bar = StagedProgress.Get();
    // Skips frames in which the bar is not processing a stage or has it already marked finished.
    if (bar == nullptr || bar->CurrentStageState != EStageState::StageProcessing ||
        bar->IsStageFinish) {
        return;
    }
    if (bar->CurrentStageIndex < finished_) {
        bar->SetProgressPercents(bar->CurrentStageIndex, 100.0F);
        bar->SetIsStageFinish(true);
        return;
    }
    bar->SetProgressPercents(bar->CurrentStageIndex, CurrentStagePercent);
}
