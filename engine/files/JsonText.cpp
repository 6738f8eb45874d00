#include "engine/files/JsonText.h"

#include <utility>

#include "engine/core/JsonNesting.h"

namespace engine {
namespace {

/// "line L, column C" of the byte at `offset` (both from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& reason, int max_depth) {
    reason.clear();
    // Refused before the parser builds anything: it would build every level it meets.
    if (const std::size_t deep =
            JsonNestingBeyond(text, static_cast<std::size_t>(max_depth < 0 ? 0 : max_depth));
        deep != std::string_view::npos) {
        reason = "nests arrays and objects deeper than the limit of " + std::to_string(max_depth) +
                 " levels at " + LineAndColumn(text, deep);
        return false;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and also out_of_range for a number beyond a double (1e999).
        reason = std::string("is not valid JSON: ") + e.what();
    }
    return false;
}

}  // namespace engine
