#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    emitting_ = true;
    time_ = 0.0F;
    rate_carry_ = 0.0F;
    for (const ParticleBurstAt& b : Bursts) {
        if (b.TimeSec <= 0.0F) {
            Emit(b.Count);
        }
    }
}

void ParticleSystem::StopEmitting() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    time_ = 0.0F;
    rate_carry_ = 0.0F;
    particles_.clear();
}

int ParticleSystem::Cap() const {
    return std::clamp(MaxParticles, 0, kParticleLimit);
}

void ParticleSystem::OnEnabled() {
    if (MaxParticles > kParticleLimit && !cap_reported_) {
        cap_reported_ = true;
        Log::Error("Particle system '" + Object().Path() + "': MaxParticles " +
                   std::to_string(MaxParticles) + " is above the limit of " +
                   std::to_string(kParticleLimit) + "; it keeps that many at most");
    }
    if (PlayOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisabled() {
    Clear();
}

void ParticleSystem::OnFrame() {
    Runtime* rt = Runtime::Current();
    Step(rt != nullptr ? rt->GetClock().DeltaTime() : 0.0F);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0F) {
        return;
    }
    for (Particle& p : particles_) {
        p.velocity += Gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) {
        return;
    }
    const float from = time_;
    time_ += dt;
    EmitDueBursts(from, std::min(time_, DurationSec));
    // Written so that a rate that is not a number emits nothing. More than the cap is never
    // owed: it would be dropped anyway, and the count must fit an int.
    const float rate = EmissionRate > 0.0F ? EmissionRate : 0.0F;
    rate_carry_ = std::min(rate_carry_ + rate * (std::min(time_, DurationSec) - from),
                           static_cast<float>(Cap()));
    const int owed = static_cast<int>(rate_carry_);
    rate_carry_ -= static_cast<float>(owed);
    Emit(owed);
    if (time_ < DurationSec) {
        return;
    }
    if (!Loop || DurationSec <= 0.0F) {
        emitting_ = false;
        return;
    }
    // Into the next loop: its time-0 bursts and whatever falls in the time left over.
    int loops = 0;
    while (time_ >= DurationSec) {
        if (++loops > Cap()) {
            // Loops far shorter than a frame: the ones beyond the cap would find the system
            // full, and subtracting a tiny duration may not even change the time.
            time_ = std::fmod(time_, DurationSec);
            break;
        }
        time_ -= DurationSec;
        EmitDueBursts(-1.0F, std::min(time_, DurationSec));
    }
}

void ParticleSystem::EmitDueBursts(float from, float to) {
    for (const ParticleBurstAt& b : Bursts) {
        // Bursts at 0 came out when the play started (or, looping, with the range from -1).
        if (b.TimeSec > from && b.TimeSec <= to && (b.TimeSec > 0.0F || from < 0.0F)) {
            Emit(b.Count);
        }
    }
}

void ParticleSystem::Emit(int count) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || count <= 0) {
        return;
    }
    Random& random = rt->GetRandom();
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float spread = glm::radians(std::clamp(SpreadDeg, 0.0F, 180.0F));
    const int room = Cap() - static_cast<int>(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // A direction in the cone: uniform in the cosine of the angle from the axis.
        const float cos_angle = 1.0F - random.Value01() * (1.0F - std::cos(spread));
        const float sin_angle = std::sqrt(std::max(0.0F, 1.0F - cos_angle * cos_angle));
        const float around = random.Value01() * 6.28318530718F;
        const Vec3 local(sin_angle * std::cos(around), cos_angle, sin_angle * std::sin(around));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * (StartSpeed * random.Range(0.7F, 1.0F));
        p.color = StartColor;
        p.size = StartSize * random.Range(0.75F, 1.25F);
        p.lifetime = std::max(StartLifetime, 1e-3F) * random.Range(0.8F, 1.0F);
        particles_.push_back(p);
    }
}

void ParticleSystem::DumpState(nlohmann::json& out) const {
    out = {{"emitting", emitting_}, {"time", time_}, {"particles", particles_.size()}};
}

}  // namespace engine
