// The headless script parser: any text parses to steps or to an error naming a line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::HeadlessScript> script = game::HeadlessScript::Parse(text, error);
    // Exactly one of the two outcomes, and an error always says where.
    if (script.has_value() == (error.rfind("script line ", 0) == 0)) {
        std::abort();
    }
    return 0;
}
