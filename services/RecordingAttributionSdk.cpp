#include "services/RecordingAttributionSdk.h"

namespace {

const char* LogLevelText(EAttributionLogLevel level) {
    switch (level) {
        case EAttributionLogLevel::Verbose:
            return "verbose";
        case EAttributionLogLevel::Debug:
            return "debug";
        case EAttributionLogLevel::Info:
            return "info";
        case EAttributionLogLevel::Warning:
            return "warning";
        case EAttributionLogLevel::Error:
            return "error";
        case EAttributionLogLevel::Suppress:
            return "suppress";
    }
    return "info";
}

}  // namespace

void CRecordingAttributionSdk::Start(const SAttributionConfig& config) {
    started_ = true;
    // The token itself stays in memory: only whether there is one is recorded.
    file_.Append(
        {{"call", "start"},
         {"app_token_given", !config.AppToken.empty()},
         {"environment",
          config.Environment == EAttributionEnvironment::Production ? "production" : "sandbox"},
         {"allow_suppress_log_level", config.AllowSuppressLogLevel},
         {"log_level", LogLevelText(config.LogLevel)},
         {"send_in_background", config.SendInBackground}});
}
