#pragma once
// The engine vendor's analytics stand-in: sends nothing and appends one JSON object per line to
// `analytics/engine_service.jsonl` in the persistent-data folder:
//
//     {"call":"session_start"}
//
// one line per run, when its host `CEngineAnalyticsManager` becomes the instance. The system
// sends no events to this service. The file is only ever appended to.

#include "services/IEngineAnalyticsSdk.h"
#include "services/JsonLinesFile.h"

class CRecordingEngineAnalyticsSdk : public IEngineAnalyticsSdk {
public:
    /// The recorded file, under the persistent-data folder.
    static constexpr const char* kRelativePath = "analytics/engine_service.jsonl";

    void StartSession() override { file_.Append({{"call", "session_start"}}); }

private:
    CJsonLinesFile file_{kRelativePath};
};
