/*
 * Fills the ranking screen with rows and takes them away again, while the enable and disable
 * callbacks switch other scene objects off and on. ShowRaceResultUI checks its settings, activates
 * the screen, returns the old rows, then builds new ones and starts the fade. HideRaceResultUI
 * undoes this and also runs from OnDisabled, so switching the screen off by other means cleans up
 * as well. Both share RaceResultItems, the rows still to be handed to ReturnRow, and the handle of
 * the running fade.
 */
#include "rivals/RaceResultUI.h"

#include <string>

#include "interface/UIAnimatedFadeIn.h"
#include "library/FrameworkErrors.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/PooledObjectTag.h"
#include "library/Time.h"
#include "rivals/RaceResultItem.h"

void CRaceResultUI::OnCreated() {
    RaceResultUI = &Object();
}

void CRaceResultUI::OnEnabled() {
    SetToggleOffObjectsActive(false);
}

void CRaceResultUI::OnDisabled() {
    HideRaceResultUI();
    SetToggleOffObjectsActive(true);
}

void CRaceResultUI::SetToggleOffObjectsActive(bool active) {
    for (const engine::Ref<engine::SceneObject>& ref : ToggleOffObjects) {
        if (engine::SceneObject* obj = ref.Get()) {
            obj->SetActive(active);
        }
    }
}

void CRaceResultUI::ReturnRow(engine::SceneObject& row) {
    row.SetActive(false);
    // Leaves Content before the row is given up, so a row kept by the pool no longer counts among
    // its children.
    row.SetParent(nullptr, false);
    CObjectPoolingSystem* pool = CObjectPoolingSystem::Instance.Get();
    // A row the pool made goes back to it; any other row (no pool for the template, or none at
    // all) would stay behind at the scene's root for good.
    if (pool != nullptr && row.GetComponent<CPooledObjectTag>() != nullptr) {
        CGameUtil::Destroy(&row, pool, true);
    } else {
        row.Destroy();
    }
}

void CRaceResultUI::ShowRaceResultUI(const std::vector<CRacerResult>& results) {
    engine::SceneObject* content = Content.Get();
    engine::SceneObject* row_template = RaceResultItem.Get();
    const auto fail = [this](const std::string& what) {
        throw CSetupError("CRaceResultUI on '" + Object().Path() + "': " + what);
    };
    if (content == nullptr) {
        fail("Content is not set");
    }
    if (row_template == nullptr) {
        fail("RaceResultItem is not set");
    }
    if (row_template->GetComponent<CRaceResultItem>() == nullptr) {
        fail("the row template '" + row_template->Path() + "' has no CRaceResultItem on its root");
    }

    // The screen's component is created when the screen is first activated.
    engine::SceneObject* screen = RaceResultUI.Get() != nullptr ? RaceResultUI.Get() : &Object();
    screen->SetActive(true);
    if (engine::SceneObject* position = Position.Get()) {
        position->SetActive(false);
    }
    // Old rows go back before new ones are requested, so the pool can hand the same ones out
    // again.
    for (const engine::Ref<CRaceResultItem>& ref : RaceResultItems) {
        if (CRaceResultItem* item = ref.Get()) {
            ReturnRow(item->Object());
        }
    }
    RaceResultItems.clear();

    CObjectPoolingSystem* pool = CObjectPoolingSystem::Instance.Get();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CRacerResult& result = results[i];
        engine::SceneObject* row = CGameUtil::Clone(row_template, pool, false);
        row->SetParent(content, false);
        auto* item = row->GetComponent<CRaceResultItem>();
        RaceResultItems.emplace_back(item);
        item->SetRaceResultItemValues(result.Place, result.CountyFlag, result.RacerName,
                                      result.Score, result.IsPlayer);
        // Switched on only once filled, so a reused row does not appear with its former values.
        row->SetActive(true);
        // A pooled row already has its fade-in from an earlier showing.
        auto* fade_in = row->GetComponent<CUIAnimatedFadeIn>();
        if (fade_in == nullptr) {
            fade_in = row->AddComponent<CUIAnimatedFadeIn>();
        }
        // Row 0 starts at once, row 1 after 0.5 s, row 2 after 1 s.
        fade_in->Animate(static_cast<float>(i) * kRowDelayStepSec);
    }
    // A fade still running from an earlier showing would write its own alpha alongside the new
    // one.
    StopRoutine(fade_in_);
    fade_in_ = StartRoutine(CrFadeInRaceResultUI());
}

void CRaceResultUI::HideRaceResultUI() {
    StopRoutine(fade_in_);
    for (const engine::Ref<CRaceResultItem>& ref : RaceResultItems) {
        if (CRaceResultItem* item = ref.Get()) {
            ReturnRow(item->Object());
        }
    }
    // Emptied before the screen goes off: that can bring OnDisabled, which calls this method
    // again, and the second pass must find no rows to return twice.
    RaceResultItems.clear();
    if (engine::SceneObject* content = Content.Get()) {
        // Takes the last child and counts afresh each time, since every SetParent shortens the
        // list. These objects are moved out, not destroyed.
        while (content->ChildCount() > 0) {
            content->Child(content->ChildCount() - 1)->SetParent(nullptr, false);
        }
    }
    if (engine::UiCanvasGroup* group = RaceResultCanvasGoup.Get()) {
        group->SetAlpha(0.0F);
    }
    if (engine::SceneObject* screen = RaceResultUI.Get()) {
        screen->SetActive(false);
    }
    if (engine::SceneObject* position = Position.Get()) {
        position->SetActive(true);
    }
}

engine::Routine CRaceResultUI::CrFadeInRaceResultUI() {
    // Resolved again after each wait, because the group may be destroyed while the routine is
    // suspended.
    engine::Ref<engine::UiCanvasGroup> group = RaceResultCanvasGoup;
    if (engine::UiCanvasGroup* g = group.Get()) {
        g->SetAlpha(0.0F);
    }
    float alpha = 0.0F;
    while (true) {
        co_await engine::NextFrame();
        // At 60 frames per second alpha grows by about 0.067 a frame; the twelfth step reaches 0.8
        // and ends the loop, so the last value written before 1 is about 0.73.
        alpha += kFadeInRatePerSec * CTime::GetInstance().GetDeltaTime();
        if (alpha >= kFadeInEndAlpha) {
            break;
        }
        if (engine::UiCanvasGroup* g = group.Get()) {
            g->SetAlpha(alpha);
        }
    }
    if (engine::UiCanvasGroup* g = group.Get()) {
        g->SetAlpha(1.0F);
    }
}
