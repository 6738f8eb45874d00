#pragma once
// The outside analytics SDKs of the process: the game-analytics service, the social network's
// app events, the install attribution and the engine vendor's service. Like the SDKs they stand
// for, each is one process-wide object that the back-ends and managers reach here; the default
// of each is its recording stand-in (`services/Recording*Sdk.h`), which appends what it would
// send to a file under the persistent-data folder.
//
// A build with a real SDK installs its own implementation with the matching `Set...`. Tests
// call `Reset` so that every test starts with fresh, uninitialised SDKs. Main thread only.

#include <memory>

#include "services/IAttributionSdk.h"
#include "services/IEngineAnalyticsSdk.h"
#include "services/IGameServiceAnalyticsSdk.h"
#include "services/ISocialAppEventsSdk.h"

class CAnalyticsSdks {
public:
    /// The game-analytics service SDK. Valid until `SetGameService` or `Reset`.
    static IGameServiceAnalyticsSdk& GameService();
    /// The social network's app-events SDK. Valid until `SetSocial` or `Reset`.
    static ISocialAppEventsSdk& Social();
    /// The install-attribution SDK. Valid until `SetAttribution` or `Reset`.
    static IAttributionSdk& Attribution();
    /// The engine vendor's analytics service. Valid until `SetEngineService` or `Reset`.
    static IEngineAnalyticsSdk& EngineService();

    /// Replaces one SDK; a null pointer restores its recording stand-in.
    static void SetGameService(std::unique_ptr<IGameServiceAnalyticsSdk> sdk);
    static void SetSocial(std::unique_ptr<ISocialAppEventsSdk> sdk);
    static void SetAttribution(std::unique_ptr<IAttributionSdk> sdk);
    static void SetEngineService(std::unique_ptr<IEngineAnalyticsSdk> sdk);

    /// Fresh recording stand-ins for all four (uninitialised, not started).
    static void Reset();
};
