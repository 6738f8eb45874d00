#include "services/ControllerRumbleHapticsDevice.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"

struct CControllerRumbleHapticsDevice::SController {
    SDL_GameController* handle = nullptr;
    ~SController() {
        if (handle != nullptr) {
            SDL_GameControllerClose(handle);
        }
        // Reference-counted by SDL: other users of SDL (a window, audio) keep theirs.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

std::unique_ptr<CControllerRumbleHapticsDevice> CControllerRumbleHapticsDevice::TryCreate() {
    // As SDL's first user (a headless run) we would otherwise get its signal handlers, which
    // turn Ctrl+C into a quit event that nothing reads. A window started earlier keeps its own.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning(std::string("Haptics: no game-controller support (") + SDL_GetError() +
                             "); haptics are recorded only");
        return nullptr;
    }
    // From here on the subsystem is released by SController's destructor.
    auto controller = std::make_unique<SController>();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && controller->handle == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            controller->handle = SDL_GameControllerOpen(i);
        }
    }
    if (controller->handle == nullptr) {
        engine::Log::Message("Haptics: no game controller attached; haptics are recorded only");
        return nullptr;
    }
    const char* name = SDL_GameControllerName(controller->handle);
    engine::Log::Message(std::string("Haptics: rumble on game controller \"") +
                         (name != nullptr ? name : "unnamed") + "\"");
    return std::unique_ptr<CControllerRumbleHapticsDevice>(
        new CControllerRumbleHapticsDevice(std::move(controller)));
}

CControllerRumbleHapticsDevice::CControllerRumbleHapticsDevice(
    std::unique_ptr<SController> controller)
    : controller_(std::move(controller)) {}

CControllerRumbleHapticsDevice::~CControllerRumbleHapticsDevice() = default;

SRumblePattern CControllerRumbleHapticsDevice::PatternOf(EHapticTypes type) {
    // Impacts scale from a short buzz of the light motor to a long push of the heavy one; the
    // notifications are longer so they read as events rather than hits.
    switch (type) {
        case EHapticTypes::Selection:
            return {.LowFrequency = 0, .HighFrequency = 0x3000, .DurationMs = 20};
        case EHapticTypes::Success:
            return {.LowFrequency = 0x4000, .HighFrequency = 0xA000, .DurationMs = 120};
        case EHapticTypes::Warning:
            return {.LowFrequency = 0x8000, .HighFrequency = 0x6000, .DurationMs = 150};
        case EHapticTypes::Failure:
            return {.LowFrequency = 0xC000, .HighFrequency = 0x4000, .DurationMs = 250};
        case EHapticTypes::LightImpact:
            return {.LowFrequency = 0x2000, .HighFrequency = 0x5000, .DurationMs = 40};
        case EHapticTypes::MediumImpact:
            return {.LowFrequency = 0x6000, .HighFrequency = 0x8000, .DurationMs = 60};
        case EHapticTypes::HeavyImpact:
            return {.LowFrequency = 0xFFFF, .HighFrequency = 0xC000, .DurationMs = 90};
        case EHapticTypes::RigidImpact:
            return {.LowFrequency = 0x3000, .HighFrequency = 0xFFFF, .DurationMs = 50};
        case EHapticTypes::SoftImpact:
            return {.LowFrequency = 0x5000, .HighFrequency = 0x2000, .DurationMs = 70};
        case EHapticTypes::None:
            break;
    }
    return {};
}

void CControllerRumbleHapticsDevice::Play(EHapticTypes type) {
    const SRumblePattern pattern = PatternOf(type);
    if (pattern.DurationMs == 0) {
        return;
    }
    // Refreshes the attached state where no event loop runs (headless play).
    SDL_GameControllerUpdate();
    if (SDL_GameControllerGetAttached(controller_->handle) != SDL_TRUE) {
        return;
    }
    // A controller without motors answers -1; there is nothing to fall back to.
    SDL_GameControllerRumble(controller_->handle, pattern.LowFrequency, pattern.HighFrequency,
                             pattern.DurationMs);
}
