#pragma once
// Text forms of the values in analytics debug lines and design event ids: integers in decimal,
// floats in their shortest form that reads back to the same value ("12.5", "0.1", "3"),
// booleans as "True" or "False", enumeration values by their names (by number when a value has
// no name).

#include <string>

#include "engine/core/EnumInfo.h"

class CAnalyticsValueText {
public:
    /// Decimal, with a leading '-' when negative.
    static std::string Int(int value);
    /// Shortest exact form; "NaN", "INF" and "-INF" for the values that are not numbers.
    static std::string Float(float value);
    /// "True" or "False".
    static std::string Bool(bool value) { return value ? "True" : "False"; }
    /// The value's name, or its number when it has none.
    template <class E>
    static std::string Enum(E value) {
        const std::string_view name = engine::EnumName(value);
        return name.empty() ? Int(static_cast<int>(value)) : std::string(name);
    }
};
