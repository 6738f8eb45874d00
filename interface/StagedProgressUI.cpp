/*
 * Builds one item per stage and walks through them with a state machine that takes at most one
 * step per frame. Callers feed progress to the items by index, and the Check methods or
 * SetIsStageFinish raise a flag. OnFrame alone acts on that flag: it colours the current item and
 * advances CurrentStageIndex, which also selects the item the Check methods look at.
 */
#include "interface/StagedProgressUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "interface/WidgetSetup.h"
#include "library/FrameworkErrors.h"

void CStagedProgressUI::OnCreated() {
    StagedProgressUIInstance = this;
    widget_setup::Require(*this, StagedUIItemTemplate, "StagedUIItemTemplate");
    widget_setup::Require(*this, Container, "Container");
    if (StagedUIItemTemplate->GetComponent<CStagedUIItem>() == nullptr) {
        throw CSetupError(widget_setup::Where(*this) + ": StagedUIItemTemplate '" +
                          StagedUIItemTemplate->Path() + "' has no CStagedUIItem");
    }
    // A count set in the scene does not pass through SetStageCount, so it is clamped here too: 100
    // becomes 64, and -3 becomes 0, which keeps the bar waiting.
    StageCount = std::clamp(StageCount, 0, kMaxStageCount);
}

void CStagedProgressUI::OnFrame() {
    switch (CurrentStageState) {
        case EStageState::WaitForStageCount:
            if (StageCount > 0) {
                CurrentStageState = EStageState::InitState;
            }
            break;
        case EStageState::InitState:
            engine::Log::Message("Stage Count:" + std::to_string(StageCount));
            BuildItems();
            CurrentStageState = EStageState::StageProcessing;
            break;
        case EStageState::StageProcessing:
        case EStageState::StageItemFound:
            // The flag is read only in these two states; raised in another, it stays set until
            // processing runs again.
            if (IsStageFinish) {
                IsStageFinish = false;
                if (CStagedUIItem* item = CurrentItem()) {
                    item->OnStageCompleted();
                }
                // The item is coloured before the index moves on, since CurrentItem follows the
                // index. With 3 stages the index ends at 3, which the next state takes as the end.
                ++CurrentStageIndex;
                CurrentStageState = EStageState::CurrentStageCompleted;
            }
            break;
        case EStageState::CurrentStageCompleted:
            CurrentStageState = EStageState::StageProcessing;
            if (CurrentStageIndex >= StageCount) {
                CurrentStageState = EStageState::AllStageCompleted;
                engine::Log::Message("All Stages Done!");
            }
            break;
        case EStageState::AllStageCompleted:
            break;
    }
}

void CStagedProgressUI::BuildItems() {
    engine::SceneObject* source = StagedUIItemTemplate.Get();
    engine::SceneObject* parent = Container.Get();
    if (source == nullptr || parent == nullptr) {
        return;  // destroyed since creation: nothing to build
    }
    StageItems.clear();
    for (int i = 0; i < StageCount; ++i) {
        engine::SceneObject* clone = GetWorld().Clone(*source, parent);
        // Names and captions count from 1 while StageItems counts from 0, so index 0 is "Stage1".
        clone->SetName("Stage" + std::to_string(i + 1));
        clone->GetTransform().SetLocalScale(engine::Vec3(1.0F));
        clone->SetActive(true);
        // Used without a null test because OnCreated refused a template that lacks this component.
        CStagedUIItem* item = clone->GetComponent<CStagedUIItem>();
        StageItems.emplace_back(item);
        item->SetStageToText(i + 1);
        if (!item->SetColor(item->InCompletedColor)) {
            engine::Log::Message("There isn't Image Component.Add Image Component");
        }
    }
}

void CStagedProgressUI::SetStageCount(int val) {
    // Items are built once from the count, so a later change would no longer match StageItems.
    if (CurrentStageState == EStageState::WaitForStageCount) {
        StageCount = std::clamp(val, 0, kMaxStageCount);
    }
}

void CStagedProgressUI::SetProgressPercents(int stage_index, float progress_percent) {
    // Until InitState has run the list is empty, so earlier progress calls are dropped.
    if (stage_index < 0 || static_cast<std::size_t>(stage_index) >= StageItems.size()) {
        return;
    }
    if (CStagedUIItem* item = StageItems[static_cast<std::size_t>(stage_index)].Get()) {
        item->SetProgressPercentStaged(progress_percent);
    }
}

void CStagedProgressUI::SetLevels(int current_level) {
    if (engine::UiText* text = CurrentLevel.Get()) {
        text->Text = std::to_string(current_level);
    }
    if (engine::UiText* text = NextLevel.Get()) {
        text->Text = std::to_string(current_level + 1);
    }
}

// Resets the items only; CurrentStageIndex and the state stay where they are.
void CStagedProgressUI::SetInCompleteAllStagesProgress() {
    for (const engine::Ref<CStagedUIItem>& ref : StageItems) {
        if (CStagedUIItem* item = ref.Get()) {
            item->OnStageInCompleted();
        }
    }
}

CStagedUIItem* CStagedProgressUI::CurrentItem() const {
    if (CurrentStageIndex < 0 || static_cast<std::size_t>(CurrentStageIndex) >= StageItems.size()) {
        return nullptr;
    }
    return StageItems[static_cast<std::size_t>(CurrentStageIndex)].Get();
}

bool CStagedProgressUI::CheckStageIsCompleted() {
    const CStagedUIItem* item = CurrentItem();
    // Tests the target, not the visible fill, so a stage can finish while its bar is still moving.
    if (item == nullptr || item->ProgressPercent < 100.0F) {
        return false;
    }
    // Only raises the flag, so repeated calls before the next frame still advance a single stage.
    SetIsStageFinish(true);
    return true;
}

bool CStagedProgressUI::CheckAllItemsSpotted() {
    const CStagedUIItem* item = CurrentItem();
    // A stage with an item count of 0 passes at once (0 >= 0), so the count has to be set before
    // this is called.
    if (item == nullptr || !item->IsAllItemSpotted()) {
        return false;
    }
    SetIsStageFinish(true);
    return true;
}
