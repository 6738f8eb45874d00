#pragma once
// The settings steps of a headless script: `settings` opens the settings screen, `toggle
// sound|vibration|ads` flips one of its switches as a tap on it would (opening the screen first
// when it is hidden, as a player would).

#include <string>
#include <vector>

namespace game {

/// A switch of the settings screen.
enum class SettingsSwitch { Sound, Vibration, Ads };

/// Parses `settings` (nothing after it) or `toggle SWITCH`; `w` are the step's words, the verb
/// first, already known to be one of the two. False with `error` (without the line) otherwise.
bool ParseSettingsStep(const std::vector<std::string>& w, bool& toggle, SettingsSwitch& which,
                       std::string& error);

/// Opens the settings screen (`toggle` false) or flips `which`. "" when done, else why not
/// (no settings screen in the scene).
std::string RunSettingsStep(bool toggle, SettingsSwitch which);

}  // namespace game
