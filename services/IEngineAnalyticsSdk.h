#pragma once
// The engine vendor's analytics service. It collects on its own; the system only hosts it
// (`CEngineAnalyticsManager`) and never sends events to it. Main thread only.

class IEngineAnalyticsSdk {
public:
    virtual ~IEngineAnalyticsSdk() = default;

    /// The service began a session (when its host became the instance).
    virtual void StartSession() = 0;
};
