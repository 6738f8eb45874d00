#pragma once
// The social app-events SDK stand-in: sends nothing and appends every call, one JSON object per
// line, to `analytics/social.jsonl` in the persistent-data folder. Lines, by "call":
//
//     {"call":"init"}
//     {"call":"activate_app"}
//     {"call":"app_event","name":"level_started","params":{"level":7,"score":0}}
//     {"call":"app_event","name":"evt","value_to_sum":2.5,"params":{"a":"x","b":true}}
//
// "params" holds each parameter by name (numbers, texts, true/false, or null for a parameter
// without a value); "value_to_sum" is present only when one is given. An app event logged
// before `Init` is recorded as {"call":"app_event_dropped","name":...} (a real SDK would
// refuse it). `Init` completes during the call. A line is complete on disk when the call
// returns; the file is only ever appended to.

#include "services/ISocialAppEventsSdk.h"
#include "services/JsonLinesFile.h"

class CRecordingSocialAppEventsSdk : public ISocialAppEventsSdk {
public:
    /// The recorded file, under the persistent-data folder.
    static constexpr const char* kRelativePath = "analytics/social.jsonl";

    bool IsInitialized() const override { return initialized_; }
    bool HasAppId() const override { return has_app_id_; }
    void Init(std::function<void()> on_complete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> value_to_sum,
                     const Parameters& parameters) override;

    /// Whether the SDK knows its application id (true unless set otherwise); for trying the
    /// start-up path that waits for it.
    void SetHasAppId(bool has_app_id) { has_app_id_ = has_app_id; }

private:
    CJsonLinesFile file_{kRelativePath};
    bool initialized_ = false;
    bool has_app_id_ = true;
};
