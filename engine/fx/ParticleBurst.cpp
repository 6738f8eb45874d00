#include "engine/fx/ParticleBurst.h"

#include <cmath>
#include <limits>

#include "engine/app/Runtime.h"

namespace engine {

void ParticleBurst::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    fresh_ = true;
    elapsed_ = 0.0F;
    bursts_ = 1;
}

void ParticleBurst::Stop() {
    playing_ = false;
    fresh_ = false;
    elapsed_ = 0.0F;
}

void ParticleBurst::OnEnabled() {
    if (PlayOnEnable) {
        Play();
    }
}

void ParticleBurst::OnDisabled() {
    Stop();
}

void ParticleBurst::OnFrame() {
    if (!playing_) {
        return;
    }
    if (fresh_) {
        // The frame a play starts in takes no time off it, wherever in the frame it started.
        fresh_ = false;
        return;
    }
    Runtime* rt = Runtime::Current();
    elapsed_ += rt != nullptr ? rt->GetClock().DeltaTime() : 0.0F;
    if (elapsed_ < DurationSec) {
        return;
    }
    if (!Loop) {
        Stop();
        return;
    }
    if (DurationSec > 0.0F) {
        // All loops at once: subtracting a duration far shorter than a frame, one loop at a
        // time, may not even change the time. The count saturates.
        const double loops = std::floor(static_cast<double>(elapsed_) / DurationSec);
        elapsed_ = std::fmod(elapsed_, DurationSec);
        const double room = std::numeric_limits<int>::max() - bursts_;
        bursts_ =
            loops >= room ? std::numeric_limits<int>::max() : bursts_ + static_cast<int>(loops);
    }
}

}  // namespace engine
