#pragma once
// The install-attribution SDK stand-in: sends nothing and appends every start, one JSON object
// per line, to `analytics/attribution.jsonl` in the persistent-data folder:
//
//     {"call":"start","app_token_given":true,"environment":"production",
//      "allow_suppress_log_level":true,"log_level":"info","send_in_background":true}
//
// (one line in the file). The app token is a secret: the line says whether one was given, never
// what it is. "environment" is "sandbox" or "production"; "log_level" is "verbose", "debug",
// "info", "warning", "error" or "suppress". A line is complete on disk when the call returns;
// the file is only ever appended to.

#include "services/IAttributionSdk.h"
#include "services/JsonLinesFile.h"

class CRecordingAttributionSdk : public IAttributionSdk {
public:
    /// The recorded file, under the persistent-data folder.
    static constexpr const char* kRelativePath = "analytics/attribution.jsonl";

    void Start(const SAttributionConfig& config) override;
    bool IsStarted() const override { return started_; }

private:
    CJsonLinesFile file_{kRelativePath};
    bool started_ = false;
};
