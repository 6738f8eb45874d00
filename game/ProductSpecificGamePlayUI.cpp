/*
 * Adds the final ranking and the game's own texts to the base gameplay UI. Screen changes run the
 * base version first, then show the ranking on a win or fail and hide it for menus and play. The
 * ranking is stored ahead of time by `SetFinalRanking`, which must therefore run before the win or
 * fail screen opens.
 */
#include "game/ProductSpecificGamePlayUI.h"

#include <utility>

// The instance is published before the base set-up runs, so code reached from there can already
// find it. The animation player is looked up on the parent of the position number; without a
// number field or parent it stays null and `SetRacePosition` skips the animation.
void CProductSpecificGamePlayUI::OnCreated() {
    ProductSpecificGamePlayUIInstance = this;
    CGameplayUIBase::OnCreated();
    RacePositionAnim = nullptr;
    if (const engine::UiText* number = TextRacePositionNumberField.Get()) {
        if (const engine::SceneObject* parent = number->Object().Parent()) {
            RacePositionAnim = parent->GetComponent<engine::UiClipPlayer>();
        }
    }
}

void CProductSpecificGamePlayUI::InitWinParticles(bool rel_to_cam) {
    CGameplayUIBase::InitWinParticles(rel_to_cam);
}

void CProductSpecificGamePlayUI::ShowAchivement(int successive_hit_count) {
    CGameplayUIBase::ShowAchivement(successive_hit_count);
}

// Bypasses the base class and plays the weapon wording directly. A count of 0 still reaches
// `PlayAchivementAnim`, with an empty text.
void CProductSpecificGamePlayUI::ShowWeaponHitAchivement(int successive_hit_count) {
    PlayAchivementAnim(WeaponHitAchivementText(successive_hit_count));
}

void CProductSpecificGamePlayUI::ShowHitAchivement(int successive_hit_count) {
    PlayAchivementAnim(HitAchivementText(successive_hit_count));
}

void CProductSpecificGamePlayUI::ShowWinUIs() {
    CGameplayUIBase::ShowWinUIs();
    ShowFinalRanking();
}

void CProductSpecificGamePlayUI::ShowFailUIs() {
    CGameplayUIBase::ShowFailUIs();
    ShowFinalRanking();
}

void CProductSpecificGamePlayUI::EnterMainMenu() {
    CGameplayUIBase::EnterMainMenu();
    HideFinalRanking();
}

void CProductSpecificGamePlayUI::EnterMainMenuInstantGameplayMode() {
    CGameplayUIBase::EnterMainMenuInstantGameplayMode();
    HideFinalRanking();
}

void CProductSpecificGamePlayUI::EnterRestartMenu() {
    CGameplayUIBase::EnterRestartMenu();
    HideFinalRanking();
}

void CProductSpecificGamePlayUI::EnterLevelSwitchMenu() {
    CGameplayUIBase::EnterLevelSwitchMenu();
    HideFinalRanking();
}

// Besides hiding the screen, this drops the stored ranking, which the menu transitions keep.
void CProductSpecificGamePlayUI::ShowGamePlayUIs() {
    CGameplayUIBase::ShowGamePlayUIs();
    HideFinalRanking();
    // A ranking belongs to one level's end; the next level hands over its own.
    FinalRanking.clear();
}

void CProductSpecificGamePlayUI::SetGameTimeText(int time) {
    if (engine::UiText* text = GameTimerText.Get()) {
        text->Text = GameTimeText(time);
    }
}

// Each widget is checked on its own, so a missing one loses only its part. The position is not
// compared with the previous one, so every call restarts the animation, even for an unchanged
// place.
void CProductSpecificGamePlayUI::SetRacePosition(int pos) {
    if (engine::UiText* number = TextRacePositionNumberField.Get()) {
        number->Text = std::to_string(pos);
    }
    if (engine::UiText* suffix = TextRacePositionNumberSuffixField.Get()) {
        suffix->Text = RacePositionSuffix(pos);
    }
    if (engine::UiClipPlayer* anim = RacePositionAnim.Get()) {
        anim->Stop();
        anim->Play();
    }
}

void CProductSpecificGamePlayUI::PlayWeaponHitAnim(const std::string& text) {
    PlayAchivementAnim(text);
}

// Replaces the stored list without touching the screen; a ranking already on display is not
// refreshed.
void CProductSpecificGamePlayUI::SetFinalRanking(std::vector<CRacerResult> ranking) {
    FinalRanking = std::move(ranking);
}

void CProductSpecificGamePlayUI::HideFinalRanking() {
    if (IRaceResultUI* screen = RaceResult.Get()) {
        screen->HideRaceResultUI();
    }
}

// With an empty ranking the result screen is left as it is, so a level that supplied none ends
// without a table.
void CProductSpecificGamePlayUI::ShowFinalRanking() {
    IRaceResultUI* screen = RaceResult.Get();
    if (screen != nullptr && !FinalRanking.empty()) {
        screen->ShowRaceResultUI(FinalRanking);
    }
}

// Minutes are not wrapped into hours and seconds are padded to two digits: 65 gives "1 : 05" and
// 3600 gives "60 : 00".
std::string CProductSpecificGamePlayUI::GameTimeText(int time) {
    const int minutes = time / 60;
    const int seconds = time % 60;
    return std::to_string(minutes) + (seconds < 10 ? " : 0" : " : ") + std::to_string(seconds);
}

std::string CProductSpecificGamePlayUI::RacePositionSuffix(int pos) {
    switch (pos) {
        case 1:
            return "ST PLACE";
        case 2:
            return "ND PLACE";
        case 3:
            return "RD PLACE";
        default:
            return "TH PLACE";
    }
}

// A single hit earns no text, so praise starts at the second in a row. Past 4, the last named
// count, the surplus is appended: 6 gives "Awesome Hit+2".
std::string CProductSpecificGamePlayUI::HitAchivementText(int successive_hit_count) {
    switch (successive_hit_count) {
        case 0:
        case 1:
            return "";
        case 2:
            return "Great Hit";
        case 3:
            return "Perfect Hit";
        case 4:
            return "Awesome Hit";
        default:
            // Wide arithmetic: the most negative count must not overflow.
            return "Awesome Hit+" +
                   std::to_string(static_cast<long long>(successive_hit_count) - 4);
    }
}

// Unlike plain hits, the first strike is already praised, so the named texts end at 3 and 5 gives
// "Amazing Strike+2".
std::string CProductSpecificGamePlayUI::WeaponHitAchivementText(int successive_hit_count) {
    switch (successive_hit_count) {
        case 0:
            return "";
        case 1:
            return "Nice Strike";
        case 2:
            return "Great Strike";
        case 3:
            return "Amazing Strike";
        default:
            return "Amazing Strike+" +
                   std::to_string(static_cast<long long>(successive_hit_count) - 3);
    }
}
