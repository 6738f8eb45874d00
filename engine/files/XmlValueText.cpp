/*
 * Converts between scalar values and their XML text. The public functions for integers and
 * floating-point numbers are thin wrappers over shared templates, so each pair of widths follows
 * one set of rules. Parsers trim the text, drop a permitted plus sign, convert into a local value
 * and assign the result only when the whole text was consumed. Where the library has no
 * floating-point charconv, printf and strtod style calls imitate it.
 */
#include "engine/files/XmlValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <version>

// libc++ before 14 has no floating-point <charconv>; the browser toolchain may be one of those.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_FLOAT_CHARCONV 1
#else
#define ENGINE_FLOAT_CHARCONV 0
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace engine::xml_text {
namespace {

// XML Schema allows "+5"; <charconv> does not. A sign after the '+' stays an error.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus and so fails in the conversion. A lone "+" is
    // kept as well and fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    text = WithoutPlus(TrimXmlSpace(text));
    I value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return false;
    }
    out = value;
    return true;
}

#if !ENGINE_FLOAT_CHARCONV
// Floats are read with strtof directly, because going through double could round twice and give a
// neighbouring value.
template <class F>
F StrToFloat(const char* s, char** end) {
    if constexpr (std::is_same_v<F, float>) {
        return std::strtof(s, end);
    } else {
        return std::strtod(s, end);
    }
}
#endif

template <class F>
std::string FormatFloating(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    char buf[64];
#if ENGINE_FLOAT_CHARCONV
    auto result = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, result.ptr);
#else
    // What std::to_chars does: the fewest significant digits that read back exactly, in
    // fixed or scientific notation, whichever is shorter (fixed on a tie).
    int digits = 1;
    // For 1.5, one digit gives "2e+00", which reads back as 2, and two digits give "1.5e+00",
    // which matches. If no shorter form matches, the loop ends at max_digits10, which is enough
    // for any value.
    for (; digits < std::numeric_limits<F>::max_digits10; ++digits) {
        std::snprintf(buf, sizeof(buf), "%.*e", digits - 1, static_cast<double>(value));
        if (StrToFloat<F>(buf, nullptr) == value) {
            break;
        }
    }
    // Formats again because the loop may end without having printed the final digit count.
    std::snprintf(buf, sizeof(buf), "%.*e", digits - 1, static_cast<double>(value));
    std::string scientific(buf);
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // Decimals needed to show the same digits in fixed form: 1.5 has two digits and exponent 0,
    // giving 1; 1500 has exponent 3, giving -2, which is raised to 0.
    int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    // The length is measured first because fixed notation can outgrow buf: 1e300 takes 301
    // characters.
    std::string fixed(static_cast<std::size_t>(
                          std::snprintf(nullptr, 0, "%.*f", decimals, static_cast<double>(value))),
                      '\0');
    std::snprintf(fixed.data(), fixed.size() + 1, "%.*f", decimals, static_cast<double>(value));
    bool fixed_exact = StrToFloat<F>(fixed.c_str(), nullptr) == value;
    // 1500 stays fixed, 4 characters against 7 for "1.5e+03", while 0.00001 becomes "1e-05", 5
    // against 7.
    return fixed_exact && fixed.size() <= scientific.size() ? fixed : scientific;
#endif
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
    text = TrimXmlSpace(text);
    if (text == "INF") {
        out = std::numeric_limits<F>::infinity();
        return true;
    }
    if (text == "-INF") {
        out = -std::numeric_limits<F>::infinity();
        return true;
    }
    text = WithoutPlus(text);
    // Without this check the strtod branch would accept empty text as 0, since its end pointer
    // would equal the end of the empty copy.
    if (text.empty()) {
        return false;
    }
    F value{};
#if ENGINE_FLOAT_CHARCONV
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
#else
    // strtod also takes hexadecimal floats, which XML does not.
    if (text.find_first_of("xX") != std::string_view::npos) {
        return false;
    }
    std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // could otherwise reject a good zero or infinity.
    errno = 0;
    value = StrToFloat<F>(copy.c_str(), &end);
    // Like std::from_chars, overflow and underflow to zero are errors; subnormals are not.
    if (end != copy.c_str() + copy.size() ||
        (errno == ERANGE && (std::isinf(value) || value == 0))) {
        return false;
    }
#endif
    out = value;
    return true;
}

}  // namespace

std::string FormatInt(std::int64_t value) {
    // The longest value, the minimum of int64, takes 20 characters, so the conversion can't run
    // out of room.
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, result.ptr);
}

std::string FormatFloat(float value) {
    return FormatFloating(value);
}
std::string FormatDouble(double value) {
    return FormatFloating(value);
}

// The match is case-sensitive, so "True" is rejected.
bool ParseBool(std::string_view text, bool& out) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseInt(std::string_view text, int& out) {
    return ParseInteger(text, out);
}
bool ParseInt64(std::string_view text, std::int64_t& out) {
    return ParseInteger(text, out);
}
bool ParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
bool ParseDouble(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        // Text of nothing but whitespace ends here; substr with npos as its start would throw.
        return {};
    }
    std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace engine::xml_text
