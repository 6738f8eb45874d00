/*
 * Connects the settings panel to the stored preferences, the user data and the live services.
 * Creation checks the required references and binds the named actions, and before the first frame
 * the switches are set from the current state. From then on each handler works on its own: sound
 * and vibration take the new value from their switch, while ads take it from the stored key and
 * correct the switch afterwards. Managers are looked up at each use, and their part is skipped
 * when they are absent.
 */
#include "interface/SettingsUI.h"

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiButton.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "interface/WidgetSetup.h"
#include "library/PrefKeyManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsScreenNames.h"
#include "services/AppReview.h"
#include "services/VibrationManager.h"

namespace {

// The live manager's flag takes precedence; the stored key is read only without a manager. A
// failed read, or a value other than 1, counts as vibration on.
bool VibrationIsOff() {
    if (const CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
        return vibration->VibrationOff;
    }
    int off = 0;
    return CPrefKeyManager::GetKeyVal(CSettingsUI::VibrationOffKey, off) && off == 1;
}

}  // namespace

void CSettingsUI::OnCreated() {
    Instance = this;
    widget_setup::Require(*this, SettingsUI, "SettingsUI");
    widget_setup::Require(*this, SoundToggleButton, "SoundToggleButton");
    widget_setup::Require(*this, VibrationToggleButton, "VibrationToggleButton");
    widget_setup::Require(*this, AdsToggle, "AdsToggle");
    using engine::UiButton;
    UiButton::BindAction("ShowSettings", this, [this] { ShowHideSettingsUI(true); });
    UiButton::BindAction("HideSettings", this, [this] { ShowHideSettingsUI(false); });
    UiButton::BindAction("SoundToggle", this, [this] { SoundToggle(); });
    UiButton::BindAction("VibrationToggle", this, [this] { VibrationToggle(); });
    UiButton::BindAction("AdsToggleButton", this, [this] { AdsToggleButton(); });
    UiButton::BindAction("ReviewApp", this, [this] { ReviewApp(); });
    UiButton::BindAction("ResetProgress", this, [this] { ResetProgress(); });
    UiButton::BindAction("ResetCoins", this, [this] { ResetCoins(); });
    // `AddCoinsCount` is read at the press, not at binding, so a changed value applies at once.
    UiButton::BindAction("AddCoins", this, [this] { AddCoins(AddCoinsCount); });
    UiButton::BindAction("DeleteAllKeys", this, [this] { DeleteAllKeys(); });
}

void CSettingsUI::OnBeforeFirstFrame() {
    if (const CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
        UserPersistentData = manager->UserPersistentData;
    }
    // Shown without notifying: showing the stored state must not write it back.
    SoundToggleButton->SetIsOn(!engine::AudioSystem::Get().IsPaused(), false);
    VibrationToggleButton->SetIsOn(!VibrationIsOff(), false);
    // The result of the read is ignored, so this 0 is the default and means ads on.
    int ads_off = 0;
    CPrefKeyManager::GetKeyVal(AdsOffKey, ads_off);
    AdsToggle->SetIsOn(ads_off != 1, false);
    UpdateLabels();
}

// Prefers the reference taken from the game manager and falls back to the global instance. The
// result can be null, so each caller checks it.
CUserPersistentData* CSettingsUI::Data() const {
    if (CUserPersistentData* data = UserPersistentData.Get()) {
        return data;
    }
    return CUserPersistentData::Instance.Get();
}

// Reads the live state rather than the switches, so handlers call it after they have applied their
// change. Both captions are optional.
void CSettingsUI::UpdateLabels() {
    if (engine::UiText* text = SoundButtonText.Get()) {
        text->Text = engine::AudioSystem::Get().IsPaused() ? "Sound Off" : "Sound On";
    }
    if (engine::UiText* text = VibrationButtonText.Get()) {
        text->Text = VibrationIsOff() ? "Vibrations Off" : "Vibrations On";
    }
}

void CSettingsUI::ShowHideSettingsUI(bool show) {
    SettingsUI->SetActive(show);
    if (!show) {
        return;
    }
    // Reached only when the panel is opened; hiding it logs no visit.
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        analytics->LogScreenVisit(CAnalyticsScreenNames::SettingsScreenName,
                                  CAnalyticsScreenNames::MainMenuScreenName);
    }
}

void CSettingsUI::SoundToggle() {
    // The switch already holds the wanted state: on resumes the audio and stores 1, off pauses it
    // and stores 0.
    const bool on = SoundToggleButton->IsOn();
    engine::AudioSystem::Get().SetPaused(!on);
    CPrefKeyManager::SetKeyVal(SoundFxKey, on ? 1 : 0);
    UpdateLabels();
}

void CSettingsUI::VibrationToggle() {
    // The key has the opposite sense to the switch: on stores 0, off stores 1.
    const bool off = !VibrationToggleButton->IsOn();
    CPrefKeyManager::SetKeyVal(VibrationOffKey, off ? 1 : 0);
    if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
        // Must be set before `UpdateLabels`, because `VibrationIsOff` asks the manager first and
        // would otherwise give the old caption.
        vibration->VibrationOff = off;
    }
    UpdateLabels();
}

void CSettingsUI::AdsToggleButton() {
    int ads_off = 0;
    CPrefKeyManager::GetKeyVal(AdsOffKey, ads_off);
    // A stored 0 turns into 1, with ads disabled and the switch off; any other value turns into 0,
    // with ads enabled and the switch on.
    const bool now_off = ads_off == 0;
    CPrefKeyManager::SetKeyVal(AdsOffKey, now_off ? 1 : 0);
    if (CAdsManager* ads = CAdsManager::Instance.Get()) {
        ads->AdsEnabled = !now_off;
    }
    // The stored value decides; a switch that drifted from it (a tap that did not flip it, a
    // value written elsewhere) is brought back without running this handler again.
    AdsToggle->SetIsOn(!now_off, false);
}

void CSettingsUI::ReviewApp() {
    const engine::UiToggle* rate = RateMyApp.Get();
    // The toggle is optional: without one the review is asked for, with one only while it is on.
    if (rate != nullptr && !rate->IsOn()) {
        return;
    }
    if (CAppReview* review = CAppReview::Instance.Get()) {
        review->AskForReview();
    }
}

void CSettingsUI::ResetProgress() {
    if (CUserPersistentData* data = Data()) {
        data->Reset();
    }
    // Comes after the reset and also does the saving, as `Reset` is not followed by a `Save` of
    // its own here.
    ResetCoins();
}

void CSettingsUI::ResetCoins() {
    if (CUserPersistentData* data = Data()) {
        // Empties the balance by spending all of it: a total of 250 is passed on as a spend of
        // 250.
        data->SpendCoins(data->GetTotalCoins());
        data->Save();
    }
}

void CSettingsUI::AddCoins(int count) {
    if (CUserPersistentData* data = Data()) {
        data->AddCoins(count);
        data->Save();
    }
}

void CSettingsUI::DeleteAllKeys() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        // Clears the stored keys only; this handler leaves the switches, captions and manager
        // flags as they are.
        runtime->Prefs().DeleteAll();
    }
}
