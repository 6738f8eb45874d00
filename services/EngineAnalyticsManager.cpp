#include "services/EngineAnalyticsManager.h"

#include "engine/scene/SceneObject.h"
#include "services/AnalyticsSdks.h"

void CEngineAnalyticsManager::OnCreated() {
    if (Instance.Get() == nullptr) {
        Instance = this;
        // The vendor's service runs by itself from here; its stand-in records the session.
        CAnalyticsSdks::EngineService().StartSession();
    }
    Object().KeepAcrossSceneLoads();
}
