#pragma once
/// Names in messages: `Quoted("Run")` is `'Run'`.

#include <string>
#include <string_view>

namespace engine {

/// `text` between single quotes.
inline std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

}  // namespace engine
