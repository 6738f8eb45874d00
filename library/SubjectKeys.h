#pragma once
// The key range of the event hub's subjects: 1 to 128.

#include "library/ISubjectKey.h"

class CSubjectKeys : public ISubjectKey {
public:
    /// Number of keys in the declared range.
    static constexpr int MaxSubjectCount = 128;

    /// Always 1.
    int GetStartKey() const override { return 1; }
    /// Always 128 (`MaxSubjectCount`).
    int GetEndKey() const override { return MaxSubjectCount; }
};
