/*
 * Turns the words of a script's settings step into a toggle flag and a switch, and later carries
 * the step out on the scene's settings screen. Parsing touches no scene; running finds the screen
 * through its shared instance and returns an empty string for success or the reason for a failure.
 */
#include "game/SettingsScriptSteps.h"

#include <cctype>

#include "engine/ui/UiToggle.h"
#include "interface/SettingsUI.h"

namespace game {

namespace {

std::string LowerWord(std::string text) {
    for (char& c : text) {
        // `tolower` is undefined for a negative char, hence the cast to unsigned first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

bool ParseSettingsStep(const std::vector<std::string>& w, bool& toggle, SettingsSwitch& which,
                       std::string& error) {
    toggle = LowerWord(w[0]) == "toggle";
    if (!toggle) {
        if (w.size() != 1) {
            error = "'settings' takes nothing after it";
            return false;
        }
        return true;
    }
    // A missing or extra word becomes an empty name, which ends in the same error as an unknown
    // switch.
    const std::string name = w.size() == 2 ? LowerWord(w[1]) : "";
    if (name == "sound") {
        which = SettingsSwitch::Sound;
    } else if (name == "vibration") {
        which = SettingsSwitch::Vibration;
    } else if (name == "ads") {
        which = SettingsSwitch::Ads;
    } else {
        error = "'toggle' needs a switch: sound, vibration or ads";
        return false;
    }
    return true;
}

std::string RunSettingsStep(bool toggle, SettingsSwitch which) {
    CSettingsUI* settings = CSettingsUI::Instance.Get();
    if (settings == nullptr) {
        return "the scene has no settings screen";
    }
    engine::SceneObject* panel = settings->SettingsUI.Get();
    // The panel is shown before the tap because a hidden switch refuses it; an open panel is left
    // alone.
    if (panel != nullptr && !panel->ActiveInHierarchy()) {
        settings->ShowHideSettingsUI(true);
    }
    if (!toggle) {
        return "";
    }
    engine::UiToggle* target = which == SettingsSwitch::Sound ? settings->SoundToggleButton.Get()
                               : which == SettingsSwitch::Vibration
                                   ? settings->VibrationToggleButton.Get()
                                   : settings->AdsToggle.Get();
    if (target == nullptr || !target->Toggle()) {
        return "the switch cannot be tapped (missing, hidden or not interactable)";
    }
    return "";
}

}  // namespace game
