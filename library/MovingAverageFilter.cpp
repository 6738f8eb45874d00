#include "library/MovingAverageFilter.h"

void CMovingAverageFilter::SetLength(int ma_length) {
    MALength = ma_length;
    Samples.clear();
}

void CMovingAverageFilter::AddSample(const engine::Vec3& val) {
    Samples.push_back(val);
    // A loop, not a single removal: `MALength` is a public field and may have been lowered
    // without `SetLength`.
    while (!Samples.empty() && static_cast<int>(Samples.size()) > MALength) {
        Samples.pop_front();
    }
}

engine::Vec3 CMovingAverageFilter::Compute() const {
    if (Samples.empty()) {
        return engine::Vec3(0.0F);
    }
    engine::Vec3 sum(0.0F);
    for (const engine::Vec3& s : Samples) {
        sum += s;
    }
    return sum / static_cast<float>(Samples.size());
}
