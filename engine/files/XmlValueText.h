#pragma once
/// Text forms of the scalar values in XML records (internal to engine/files).
///
/// Writing: integers in decimal; floats and doubles in their shortest form that reads back to
/// the same value (`std::to_chars`), infinities and NaN as the XML Schema spellings "INF",
/// "-INF" and "NaN"; booleans as "true"/"false".
/// Reading accepts the XML Schema lexical forms: surrounding XML whitespace, a leading '+',
/// "1"/"0" for booleans, and also "inf"/"nan" in any case. Out-of-range values do not parse.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::xml_text {

std::string FormatInt(std::int64_t value);
std::string FormatFloat(float value);
std::string FormatDouble(double value);
inline const char* FormatBool(bool value) {
    return value ? "true" : "false";
}

/// Each returns false and leaves `out` unchanged when `text` is not a valid value.
bool ParseBool(std::string_view text, bool& out);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

/// `text` without leading and trailing XML whitespace (space, tab, CR, LF).
std::string_view TrimXmlSpace(std::string_view text);

}  // namespace engine::xml_text
