#pragma once
// A haptics device that plays nothing and keeps the list of kinds it was asked to play.

#include <vector>

#include "services/IHapticsDevice.h"

class CRecordingHapticsDevice : public IHapticsDevice {
public:
    /// Appends `type` to `Played()`.
    void Play(EHapticTypes type) override { played_.push_back(type); }

    /// Every kind played, oldest first. Valid until the next `Play` or `Clear`.
    const std::vector<EHapticTypes>& Played() const { return played_; }
    /// Forgets the played kinds.
    void Clear() { played_.clear(); }

private:
    std::vector<EHapticTypes> played_;
};
