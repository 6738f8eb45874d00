/*
 * Finds the first bracket that nests deeper than allowed, in one pass without recursion. It does
 * not validate: bracket kinds are not matched.
 */
#include "engine/core/JsonNesting.h"

namespace engine {

std::size_t JsonNestingBeyond(std::string_view text, std::size_t max_depth) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With max_depth 2, "[[[" returns index 2.
            if (++depth > max_depth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Surplus closers are ignored, so the unsigned depth cannot wrap.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace engine
