#pragma once
// The mean of the latest `MALength` vectors added.

#include <deque>

#include "engine/core/Math.h"

class CMovingAverageFilter {
public:
    /// Held samples, oldest first; at most `MALength` after each `AddSample`.
    std::deque<engine::Vec3> Samples;
    /// Number of samples averaged (a length below 1 holds none).
    int MALength = 1;

    /// Sets the length and discards every sample.
    void SetLength(int ma_length);
    /// Appends a sample, dropping the oldest ones beyond `MALength`.
    void AddSample(const engine::Vec3& val);
    /// Component-wise mean of the held samples; zero when there are none.
    engine::Vec3 Compute() const;
    /// Discards every sample.
    void Reset() { Samples.clear(); }
};
