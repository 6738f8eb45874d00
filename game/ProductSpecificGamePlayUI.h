#pragma once
// The game's own gameplay UI. It adds the race displays on top of the framework's interface:
// the level timer, the race position, the hit and strike achievements, the group indicator
// template, and the level's final ranking on the race result screen next to the result panel.
//
// The final ranking is handed over by the level when play is decided (`SetFinalRanking`); the
// win and fail screens show it, and every screen that leaves the result (main menu, restart,
// level switch, gameplay) hides it again. Every race widget is optional: an unset one is skipped.

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiText.h"
#include "interface/GameplayUIBase.h"
#include "interface/IRaceResultUI.h"
#include "interface/RacerResult.h"

class CProductSpecificGamePlayUI : public CGameplayUIBase {
    SCENE_COMPONENT(CProductSpecificGamePlayUI)
public:
    /// The single instance, set on creation; none once it is destroyed.
    static inline engine::Ref<CProductSpecificGamePlayUI> ProductSpecificGamePlayUIInstance;
    /// Per-scene setting: the race position number.
    engine::Ref<engine::UiText> TextRacePositionNumberField;
    /// Per-scene setting: the race position's suffix and the word "PLACE".
    engine::Ref<engine::UiText> TextRacePositionNumberSuffixField;
    /// Per-scene setting: the group indicator template (a `CPlayerIndicator` on its root).
    engine::Ref<engine::SceneObject> IndicatorTemplate;
    /// Per-scene setting: the level timer ("M : SS").
    engine::Ref<engine::UiText> GameTimerText;
    /// The clip player on the parent of the race position number's object, found on creation;
    /// replayed on every position change. None without one.
    engine::Ref<engine::UiClipPlayer> RacePositionAnim;
    /// Per-scene setting: the race result screen that shows the final ranking at the level end.
    engine::Ref<IRaceResultUI> RaceResult;
    /// The ranking handed over for this level's end (largest group first); empty while playing.
    std::vector<CRacerResult> FinalRanking;

    static void Bind(auto& b) {
        CGameplayUIBase::Bind(b);
        b.Field("TextRacePositionNumberField",
                &CProductSpecificGamePlayUI::TextRacePositionNumberField)
            .Field("TextRacePositionNumberSuffixField",
                   &CProductSpecificGamePlayUI::TextRacePositionNumberSuffixField)
            .Field("IndicatorTemplate", &CProductSpecificGamePlayUI::IndicatorTemplate)
            .Field("GameTimerText", &CProductSpecificGamePlayUI::GameTimerText)
            .Field("RaceResult", &CProductSpecificGamePlayUI::RaceResult);
    }

    // ---- Overridden operations, in slot order ----
protected:
    /// Becomes `ProductSpecificGamePlayUIInstance`, runs the base creation step, finds
    /// `RacePositionAnim`.
    void OnCreated() override;

public:
    /// The base's win particles.
    void InitWinParticles(bool rel_to_cam) override;
    /// The base's banner for `successive_hit_count`.
    void ShowAchivement(int successive_hit_count) override;
    /// The strike banner for `successive_hit_count` (`WeaponHitAchivementText`).
    virtual void ShowWeaponHitAchivement(int successive_hit_count);
    /// The hit banner for `successive_hit_count` (`HitAchivementText`).
    virtual void ShowHitAchivement(int successive_hit_count);

    // ---- Result screens: the base's, with the final ranking shown or hidden ----
    /// The base's win screen, then the final ranking on `RaceResult` (when both are there).
    void ShowWinUIs() override;
    /// The base's fail screen, then the final ranking on `RaceResult` (when both are there).
    void ShowFailUIs() override;
    /// The base's screens, with the race result screen hidden.
    void EnterMainMenu() override;
    void EnterMainMenuInstantGameplayMode() override;
    void EnterRestartMenu() override;
    void EnterLevelSwitchMenu() override;
    /// The base's gameplay screen; the race result screen hidden and the last ranking dropped.
    void ShowGamePlayUIs() override;

    // ---- Race displays ----
    /// `GameTimerText` shows `time` (whole seconds) as `GameTimeText(time)`.
    void SetGameTimeText(int time);
    /// Number field = `pos`; suffix field = `RacePositionSuffix(pos)`; `RacePositionAnim`
    /// stopped and replayed.
    void SetRacePosition(int pos);
    /// The base's `PlayAchivementAnim(text)`.
    void PlayWeaponHitAnim(const std::string& text);
    /// Keeps `ranking` (shown in list order) for the level-end screens.
    void SetFinalRanking(std::vector<CRacerResult> ranking);

    // ---- Texts ----
    /// Minutes, " : 0" below 10 seconds else " : ", seconds: time / 60 and time % 60 (integer
    /// arithmetic): 65 gives "1 : 05", 600 gives "10 : 00".
    static std::string GameTimeText(int time);
    /// "ST PLACE", "ND PLACE", "RD PLACE" for 1, 2, 3; "TH PLACE" for every other value.
    static std::string RacePositionSuffix(int pos);
    /// "" for 0 and 1, "Great Hit", "Perfect Hit", "Awesome Hit" for 2..4, otherwise
    /// "Awesome Hit+" and (n - 4) in decimal.
    static std::string HitAchivementText(int successive_hit_count);
    /// "" for 0, "Nice Strike", "Great Strike", "Amazing Strike" for 1..3, otherwise
    /// "Amazing Strike+" and (n - 3) in decimal.
    static std::string WeaponHitAchivementText(int successive_hit_count);

private:
    /// The race result screen's rows off, when it is set.
    void HideFinalRanking();
    /// The final ranking on the race result screen, when both are there.
    void ShowFinalRanking();
};
