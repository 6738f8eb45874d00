#pragma once
// The range of subject keys a game declares.

class ISubjectKey {
public:
    virtual ~ISubjectKey() = default;
    /// The first key of the range.
    virtual int GetStartKey() const = 0;
    /// The last key of the range (inclusive).
    virtual int GetEndKey() const = 0;
};
