#pragma once
// The settings screen: the sound, vibration and advert switches, kept in the preference store
// ("SoundFx": 1 sound on, 0 off; "VibrationOff": 1 haptics off; "AdsOff": 1 adverts off), the
// rate-the-app switch, and progress operations offered for binding to buttons.
//
// Each switch handler reads the switch's own value and writes the store and the service from it,
// so however many taps land in one frame the stored value, the service and the switch agree.
// The handlers are bound in the button action table (`engine::UiButton::BindAction`) under their
// own names ("ShowSettings", "HideSettings", "SoundToggle", "VibrationToggle",
// "AdsToggleButton", "ReviewApp", "ResetProgress", "ResetCoins", "AddCoins", "DeleteAllKeys");
// the scene names them in its toggles' and buttons' `Action`.
//
// The start-up state of the services does not depend on this screen: the application core
// applies "SoundFx" and "VibrationOff" before its first frame and the ads manager reads "AdsOff"
// when it is created.
//
// Required: `SettingsUI`, `SoundToggleButton`, `VibrationToggleButton`, `AdsToggle` (a scene that
// lacks one fails to load with a `CSetupError` naming the object). The rest is optional.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

class CUserPersistentData;

class CSettingsUI : public engine::Component {
    SCENE_COMPONENT(CSettingsUI)
public:
    /// Preference keys of the switches.
    static inline const std::string SoundFxKey = "SoundFx";
    static inline const std::string VibrationOffKey = "VibrationOff";
    static inline const std::string AdsOffKey = "AdsOff";

    /// The live settings screen, set on creation; none once it is destroyed.
    static inline engine::Ref<CSettingsUI> Instance;

    /// The panel shown and hidden by `ShowHideSettingsUI`.
    engine::Ref<engine::SceneObject> SettingsUI;
    /// Labels of the sound and vibration switches. Optional.
    engine::Ref<engine::UiText> SoundButtonText;
    engine::Ref<engine::UiText> VibrationButtonText;
    /// The switches.
    engine::Ref<engine::UiToggle> SoundToggleButton;
    engine::Ref<engine::UiToggle> VibrationToggleButton;
    /// Rate-the-app switch. Optional: without it `ReviewApp` asks whenever it is called.
    engine::Ref<engine::UiToggle> RateMyApp;
    engine::Ref<engine::UiToggle> AdsToggle;
    /// The screen's backdrop. Optional.
    engine::Ref<engine::UiImage> BackgroundImage;
    /// Coins the "AddCoins" action adds.
    int AddCoinsCount = 1000;
    /// Taken from the game manager before the first frame (else the live persistent data).
    engine::Ref<CUserPersistentData> UserPersistentData;

    static void Bind(auto& b) {
        b.Field("SettingsUI", &CSettingsUI::SettingsUI)
            .Field("SoundButtonText", &CSettingsUI::SoundButtonText)
            .Field("VibrationButtonText", &CSettingsUI::VibrationButtonText)
            .Field("SoundToggleButton", &CSettingsUI::SoundToggleButton)
            .Field("VibrationToggleButton", &CSettingsUI::VibrationToggleButton)
            .Field("RateMyApp", &CSettingsUI::RateMyApp)
            .Field("AdsToggle", &CSettingsUI::AdsToggle)
            .Field("BackgroundImage", &CSettingsUI::BackgroundImage)
            .Field("AddCoinsCount", &CSettingsUI::AddCoinsCount);
    }

    /// Panel on or off; when shown, a screen visit (settings, from the main menu) to analytics.
    void ShowHideSettingsUI(bool show);
    /// Sound switch on: global audio resumed and "SoundFx" = 1; off: paused and 0. Label
    /// updated.
    void SoundToggle();
    /// Vibration switch off: "VibrationOff" = 1 and the haptics manager's `VibrationOff` set;
    /// on: 0 and cleared. Label updated.
    void VibrationToggle();
    /// "AdsOff" 0 or absent: writes 1 and switches adverts off; otherwise writes 0 and switches
    /// them on. The switch is then shown as the stored value says.
    void AdsToggleButton();
    /// When the rate switch is on (or there is none) and the review service exists: asks for a
    /// review.
    void ReviewApp();
    /// Resets the persistent data, then `ResetCoins`.
    void ResetProgress();
    /// Spends every coin and saves.
    void ResetCoins();
    /// Adds `count` coins and saves.
    void AddCoins(int count);
    /// Clears the whole preference store.
    void DeleteAllKeys();
    const std::string& GetSoundFxKey() const { return SoundFxKey; }
    const std::string& GetVibrationOffKey() const { return VibrationOffKey; }

protected:
    /// Becomes `Instance`, checks the required references, binds the actions.
    void OnCreated() override;
    /// Takes the persistent data; shows the switches and labels as the services stand.
    void OnBeforeFirstFrame() override;

private:
    void UpdateLabels();
    CUserPersistentData* Data() const;
};
