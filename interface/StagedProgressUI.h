#pragma once
// A progress bar in stages (e.g. the levels of a chapter): once it has a stage count it clones
// that many `CStagedUIItem`s from `StagedUIItemTemplate` under `Container`, then advances a
// stage each time `SetIsStageFinish(true)` is taken, and reports "All Stages Done!" after the
// last. A small state machine (`EStageState`) steps once per frame:
// - `WaitForStageCount` until `StageCount` > 0;
// - `InitState`: the debug log line "Stage Count:" followed by the count; the items are built
//   (local scale one, captioned "Stage 1", "Stage 2", ..., in-complete colour; an item without
//   an image writes "There isn't Image Component.Add Image Component");
// - `StageProcessing`: a finished stage is coloured completed and `CurrentStageIndex` advances;
// - `CurrentStageCompleted`: back to processing, or `AllStageCompleted` ("All Stages Done!") when
//   the index reaches the count.
//
// Required: `StagedUIItemTemplate` (with a `CStagedUIItem`) and `Container` (`CSetupError` on
// creation otherwise). `CurrentLevel` and `NextLevel` are optional.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "interface/StageState.h"
#include "interface/StagedUIItem.h"

class CStagedProgressUI : public engine::Component {
    SCENE_COMPONENT(CStagedProgressUI)
public:
    /// Most stages a bar builds; a larger count is clamped.
    static constexpr int kMaxStageCount = 64;

    /// The live bar, set on creation; none once it is destroyed.
    static inline engine::Ref<CStagedProgressUI> StagedProgressUIInstance;

    /// Stages to build; 0 waits.
    int StageCount = 0;
    /// The built items, first stage first.
    std::vector<engine::Ref<CStagedUIItem>> StageItems;
    /// Cloned once per stage; usually an inactive object.
    engine::Ref<engine::SceneObject> StagedUIItemTemplate;
    /// Parent of the clones (a layout group places them).
    engine::Ref<engine::SceneObject> Container;
    /// Stages finished so far.
    int CurrentStageIndex = 0;
    EStageState CurrentStageState = EStageState::WaitForStageCount;
    /// Set to finish the current stage; taken (cleared) by the next frame.
    bool IsStageFinish = false;
    bool IsItemFounded = false;
    /// Level captions: the current level and the next. Optional.
    engine::Ref<engine::UiText> CurrentLevel;
    engine::Ref<engine::UiText> NextLevel;

    static void Bind(auto& b) {
        b.Field("StageCount", &CStagedProgressUI::StageCount)
            .Field("StagedUIItemTemplate", &CStagedProgressUI::StagedUIItemTemplate)
            .Field("Container", &CStagedProgressUI::Container)
            .Field("CurrentLevel", &CStagedProgressUI::CurrentLevel)
            .Field("NextLevel", &CStagedProgressUI::NextLevel);
    }

    /// Stages to build, clamped to 0..`kMaxStageCount`. Only taken while waiting for a count.
    void SetStageCount(int val);
    /// The fill target of one stage, clamped to 0..100; an index outside the built items is
    /// ignored.
    void SetProgressPercents(int stage_index, float progress_percent);
    /// The captions show `current_level` and `current_level` + 1.
    void SetLevels(int current_level);
    void SetIsStageFinish(bool is_stage_finish) { IsStageFinish = is_stage_finish; }
    void SetIsItemFounded(bool is_item_founded) { IsItemFounded = is_item_founded; }
    /// Every item back to in-complete with no progress.
    void SetInCompleteAllStagesProgress();
    bool IsStageCountAssigned() const { return StageCount > 0; }
    /// Finishes the current stage when its fill target is 100; true when it did.
    bool CheckStageIsCompleted();
    /// True once every stage is done.
    bool CheckAllStageCompleted() const {
        return CurrentStageState == EStageState::AllStageCompleted;
    }
    /// Finishes the current stage when all its items were found; true when it did.
    bool CheckAllItemsSpotted();
    /// The current stage's item, or nullptr once all are done.
    CStagedUIItem* CurrentItem() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void BuildItems();
};
