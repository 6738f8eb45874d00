#pragma once
// The value of a named analytics parameter.

#include <string>
#include <variant>

/// A parameter value of a general event: nothing, a flag, a whole number, a number or a text.
using AnalyticsValue = std::variant<std::monostate, bool, int, float, std::string>;
