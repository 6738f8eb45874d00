#pragma once
// A haptics device that plays each kind as a rumble of a game controller's two motors.
//
// `TryCreate` starts SDL with `SDL_INIT_GAMECONTROLLER` only (it brings the joystick and event
// subsystems it needs along) and opens the first attached game controller; the subsystem is shut
// down again when the device goes, or at once when there is no controller. Effects are skipped
// while the controller is detached. When no other part of the program started SDL before, SDL
// installs no signal handlers. Everything fails softly: without SDL's subsystem or a controller
// there is no device.

#include <cstdint>
#include <memory>

#include "services/IHapticsDevice.h"

/// One rumble: motor strengths 0..65535 and a length.
struct SRumblePattern {
    /// Strength of the low-frequency (heavy) motor.
    std::uint16_t LowFrequency = 0;
    /// Strength of the high-frequency (light) motor.
    std::uint16_t HighFrequency = 0;
    /// How long the rumble lasts, in milliseconds; 0 plays nothing.
    std::uint32_t DurationMs = 0;
};

class CControllerRumbleHapticsDevice : public IHapticsDevice {
public:
    /// A device on the first attached game controller, or nullptr (with a message in the debug
    /// log) when SDL's game-controller subsystem cannot start or no controller is attached.
    static std::unique_ptr<CControllerRumbleHapticsDevice> TryCreate();

    /// The rumble of each kind: a distinct pattern per kind, none for `EHapticTypes::None` and
    /// for values outside the kinds.
    static SRumblePattern PatternOf(EHapticTypes type);

    /// Closes the controller and releases the subsystem.
    ~CControllerRumbleHapticsDevice() override;
    CControllerRumbleHapticsDevice(const CControllerRumbleHapticsDevice&) = delete;
    CControllerRumbleHapticsDevice& operator=(const CControllerRumbleHapticsDevice&) = delete;

    /// Starts the rumble of `PatternOf(type)` (replacing one still running); nothing while the
    /// controller is detached or when the controller cannot rumble.
    void Play(EHapticTypes type) override;

private:
    struct SController;
    explicit CControllerRumbleHapticsDevice(std::unique_ptr<SController> controller);

    std::unique_ptr<SController> controller_;
};
