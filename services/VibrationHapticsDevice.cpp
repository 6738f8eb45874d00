#include "services/VibrationHapticsDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/Log.h"
#include "services/ControllerRumbleHapticsDevice.h"

std::unique_ptr<CVibrationHapticsDevice> CVibrationHapticsDevice::TryCreate() {
#ifdef __EMSCRIPTEN__
    // Node has no `navigator` before version 21 and no `vibrate` after.
    const int can_vibrate = emscripten_run_script_int(
        "typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0");
    if (can_vibrate != 0) {
        engine::Log::Message("Haptics: vibration through the browser");
        return std::unique_ptr<CVibrationHapticsDevice>(new CVibrationHapticsDevice());
    }
#endif
    engine::Log::Message("Haptics: the browser cannot vibrate; haptics are recorded only");
    return nullptr;
}

void CVibrationHapticsDevice::Play(EHapticTypes type) {
    const SRumblePattern pattern = CControllerRumbleHapticsDevice::PatternOf(type);
    if (pattern.DurationMs == 0) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page not yet touched may not vibrate: the browser ignores the call, which is fine.
    emscripten_run_script(
        ("navigator.vibrate(" + std::to_string(pattern.DurationMs) + ")").c_str());
#endif
}
