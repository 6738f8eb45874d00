#include "services/SocialAnalyticsManager.h"

#include "engine/routine/RoutineWait.h"
#include "engine/scene/SceneObject.h"
#include "services/AnalyticsSdks.h"

void CSocialAnalyticsManager::OnCreated() {
    if (Instance.Get() == nullptr) {
        Instance = this;
        StartSdk();
    }
    Object().KeepAcrossSceneLoads();
}

void CSocialAnalyticsManager::StartSdk() {
    ISocialAppEventsSdk& sdk = CAnalyticsSdks::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The SDK object is reached afresh when the initialisation completes: it may complete
    // later, and a test may have installed another SDK meanwhile.
    sdk.Init([] { CAnalyticsSdks::Social().ActivateApp(); });
}

void CSocialAnalyticsManager::OnApplicationPause(bool paused) {
    // Only the instance: managers kept from reloaded start-up scenes would each report the
    // same activation again.
    if (!paused && Instance.Get() == this) {
        StartSdk();
    }
}

engine::Routine CSocialAnalyticsManager::InitWhenAppIdKnownCr() {
    while (!CAnalyticsSdks::Social().HasAppId()) {
        co_await engine::EndOfFrame();
    }
    StartSdk();
}
