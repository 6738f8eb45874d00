/*
 * Picks one haptics device when the component is created and passes it each effect that clears the
 * range check; a factory set later does not change components that already exist.
 */
#include "services/HapticLibraryImplementor.h"

#include <string>
#include <utility>

#include "library/FrameworkErrors.h"
#include "services/ControllerRumbleHapticsDevice.h"
#include "services/RecordingHapticsDevice.h"
#include "services/VibrationHapticsDevice.h"

CHapticLibraryImplementor::DeviceFactory& CHapticLibraryImplementor::Factory() {
    // Built on first use, so a factory can be set even during static initialisation; empty until
    // then.
    static DeviceFactory factory;
    return factory;
}

void CHapticLibraryImplementor::SetDeviceFactory(DeviceFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<IHapticsDevice> CHapticLibraryImplementor::MakeDefaultDevice() {
#ifdef __EMSCRIPTEN__
    // A page has the phone's own motor; the controller subsystem has nothing to talk to there.
    if (std::unique_ptr<IHapticsDevice> vibration = CVibrationHapticsDevice::TryCreate()) {
        return vibration;
    }
#else
    if (std::unique_ptr<IHapticsDevice> rumble = CControllerRumbleHapticsDevice::TryCreate()) {
        return rumble;
    }
#endif
    return std::make_unique<CRecordingHapticsDevice>();
}

void CHapticLibraryImplementor::OnCreated() {
    // The second call runs the stored factory. Its nullptr result is kept, with no fallback to the
    // default device.
    device_ = Factory() ? Factory()() : MakeDefaultDevice();
}

void CHapticLibraryImplementor::Haptic(EHapticTypes type) {
    const int value = static_cast<int>(type);
    // Relies on Selection and None being the lowest and highest values: 9 passes, 10 throws, even
    // without a device.
    if (value < static_cast<int>(EHapticTypes::Selection) ||
        value > static_cast<int>(EHapticTypes::None)) {
        throw CNotSupportedError("Haptic type " + std::to_string(value) + " is not supported");
    }
    if (device_ != nullptr) {
        device_->Play(type);
    }
}
