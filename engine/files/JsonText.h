#pragma once
/// Parsing the JSON text of a data or assets file with a bound on its nesting.
///
/// The parser builds every array and object it meets, so unbounded nesting costs memory in
/// proportion to the depth (megabytes of "[" take hundreds of megabytes) and makes every later
/// walk over the value deep. `ParseJson` scans the brackets first (`JsonNestingBeyond`) and
/// refuses text nested deeper than its bound before building anything.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The default bound on nesting: arrays and objects inside each other, the root counting as
/// one. The game's deepest file (the level shell template) nests 19 levels; a bound several
/// times that still refuses runaway input at once, before it costs memory.
inline constexpr int kMaxJsonDepth = 128;

/// Parses `text` into `out`. False with `reason` set ("is not valid JSON: ..." or "nests arrays
/// and objects deeper than the limit of 128 levels at line L, column C"; without the file's
/// name) when the text is
/// malformed or nests more than `max_depth` containers; `out` is then unchanged.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& reason,
               int max_depth = kMaxJsonDepth);

}  // namespace engine
