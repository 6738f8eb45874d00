#include "engine/files/JsonText.h"

#include <utility>

namespace engine {
namespace {

// Thrown from the parser's callback: the only way to stop nlohmann's parser early.
struct TooDeep {};

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& reason, int max_depth) {
    reason.clear();
    const nlohmann::json::parser_callback_t limit =
        [max_depth](int depth, nlohmann::json::parse_event_t event, nlohmann::json& /*parsed*/) {
            // `depth` is the number of containers around the one that starts.
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= max_depth) {
                throw TooDeep{};
            }
            return true;
        };
    try {
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), limit);
        out = std::move(parsed);
        return true;
    } catch (const TooDeep&) {
        reason = "nests arrays and objects deeper than the limit of " + std::to_string(max_depth) +
                 " levels";
    } catch (const nlohmann::json::parse_error& e) {
        reason = std::string("is not valid JSON: ") + e.what();
    }
    return false;
}

}  // namespace engine
