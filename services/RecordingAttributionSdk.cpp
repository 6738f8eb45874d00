/*
 * Turns a start configuration into one JSON line and hands it to the file member, writing
 * enumerations as text through constant tables. Start is the only place that changes state: it
 * raises the flag that IsStarted reads.
 */
#include "services/RecordingAttributionSdk.h"

#include <string>

namespace {

// The SDK's own texts for its enumerations.

constexpr engine::EnumEntry kEnvironmentTexts[] = {
    {EAttributionEnvironment::Sandbox, "sandbox"},
    {EAttributionEnvironment::Production, "production"}};
// An enumerator added without a text stops the build here, so the fallback given to EnumName is
// left for values outside the enumeration.
static_assert(engine::NamesEveryValue<EAttributionEnvironment>(kEnvironmentTexts));

constexpr engine::EnumEntry kLogLevelTexts[] = {
    {EAttributionLogLevel::Verbose, "verbose"}, {EAttributionLogLevel::Debug, "debug"},
    {EAttributionLogLevel::Info, "info"},       {EAttributionLogLevel::Warning, "warning"},
    {EAttributionLogLevel::Error, "error"},     {EAttributionLogLevel::Suppress, "suppress"}};
static_assert(engine::NamesEveryValue<EAttributionLogLevel>(kLogLevelTexts));

}  // namespace

void CRecordingAttributionSdk::Start(const SAttributionConfig& config) {
    // Nothing resets this flag, and it is not tested either: a second Start is accepted and
    // appends another line.
    started_ = true;
    // The token itself stays in memory: only whether there is one is recorded.
    file_.Append(
        {{"call", "start"},
         {"app_token_given", !config.AppToken.empty()},
         {"environment",
          std::string(engine::EnumName(kEnvironmentTexts, config.Environment, "sandbox"))},
         {"allow_suppress_log_level", config.AllowSuppressLogLevel},
         {"log_level", std::string(engine::EnumName(kLogLevelTexts, config.LogLevel, "info"))},
         {"send_in_background", config.SendInBackground}});
}
