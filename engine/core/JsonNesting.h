#pragma once
/// A check of JSON text to run before parsing it: how deep its brackets nest.
///
/// nlohmann-json builds every level it reads (a megabyte of `[` is a million nested arrays, and
/// hundreds of megabytes), and code that walks the result recurses once per level. Text that
/// nests deeper than its reader needs is refused before either happens.

#include <cstddef>
#include <string_view>

namespace engine {

/// Where `text` first nests deeper than `max_depth` brackets (`[` and `{` outside strings): the
/// byte offset of the opening bracket one level too deep, or `npos` when it never does. Linear
/// in the text, no allocation; malformed text is left to the parser.
std::size_t JsonNestingBeyond(std::string_view text, std::size_t max_depth);

}  // namespace engine
