/*
 * Records social SDK calls as JSON lines, with Init acting as a gate: until it has run, app events
 * leave only their name behind. ActivateApp is not gated. Parameter values are variants, converted
 * one by one while the line is built.
 */
#include "services/RecordingSocialAppEventsSdk.h"

#include <type_traits>
#include <utility>

namespace {

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            // Branches are chosen at compile time for each alternative; monostate has no JSON
            // conversion of its own, so it must not reach the last branch.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                return CJsonLinesFile::Number(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

void CRecordingSocialAppEventsSdk::Init(std::function<void()> on_complete) {
    initialized_ = true;
    // The flag and this line both precede the callback, so events logged from inside it are
    // accepted and appear after "init".
    file_.Append({{"call", "init"}});
    if (on_complete) {
        on_complete();
    }
}

void CRecordingSocialAppEventsSdk::ActivateApp() {
    file_.Append({{"call", "activate_app"}});
}

void CRecordingSocialAppEventsSdk::LogAppEvent(const std::string& name,
                                               std::optional<float> value_to_sum,
                                               const Parameters& parameters) {
    if (!initialized_) {
        file_.Append({{"call", "app_event_dropped"}, {"name", name}});
        return;
    }
    nlohmann::json line = {{"call", "app_event"}, {"name", name}};
    if (value_to_sum.has_value()) {
        line["value_to_sum"] = CJsonLinesFile::Number(*value_to_sum);
    }
    // Starts as an explicit object so that an event without parameters writes {} and not null.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        params[key] = ToJson(value);
    }
    line["params"] = std::move(params);
    file_.Append(line);
}
