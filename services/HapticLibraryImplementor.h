#pragma once
// Plays the vibration manager's effects through a haptics device.
//
// The device is chosen on creation: the one the device factory makes when a factory is set
// (`SetDeviceFactory`; tests and headless runs set one that makes a `CRecordingHapticsDevice`);
// otherwise a game controller's rumble when a controller is attached
// (`CControllerRumbleHapticsDevice::TryCreate`, which starts SDL's game-controller subsystem),
// else a `CRecordingHapticsDevice`.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "services/IHapticsDevice.h"
#include "services/IVibrationImplementor.h"

class CHapticLibraryImplementor : public engine::Component, public IVibrationImplementor {
    SCENE_COMPONENT(CHapticLibraryImplementor)
public:
    /// Makes the device of a new implementor; may return nullptr (effects are then dropped).
    using DeviceFactory = std::function<std::unique_ptr<IHapticsDevice>()>;

    /// Sets the factory used by implementors created from now on, process-wide; an empty
    /// function restores the default choice. Main thread only.
    static void SetDeviceFactory(DeviceFactory factory);
    /// The default choice: controller rumble when a controller is attached, else recording.
    static std::unique_ptr<IHapticsDevice> MakeDefaultDevice();

    /// Plays `type` on the device. A value outside 0..9 raises `CNotSupportedError` and plays
    /// nothing. `None` is handed to the device like any kind.
    void Haptic(EHapticTypes type) override;

    /// The device chosen on creation; nullptr before creation or when the factory gave none.
    /// Valid as long as this component.
    IHapticsDevice* Device() const { return device_.get(); }

protected:
    /// Chooses the device.
    void OnCreated() override;

private:
    static DeviceFactory& Factory();

    std::unique_ptr<IHapticsDevice> device_;
};
