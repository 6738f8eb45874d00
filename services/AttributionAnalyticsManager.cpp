/*
 * Ties the SDK's start to a claim made earlier: OnCreated lets the first manager take the shared
 * Instance, and OnBeforeFirstFrame compares against it, so the claim has to be settled before any
 * first frame.
 */
#include "services/AttributionAnalyticsManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "services/AttributionSdkHost.h"

void CAttributionAnalyticsManager::OnCreated() {
    if (Instance.Get() == nullptr) {
        Instance = this;
    }
    Object().KeepAcrossSceneLoads();
}

void CAttributionAnalyticsManager::OnBeforeFirstFrame() {
    // One start per run: managers kept from reloaded start-up scenes would start the SDK and
    // make its object again.
    if (Instance.Get() != this) {
        return;
    }
    engine::SceneObject* sdk_object = GetWorld().CreateObject(kSdkObjectName);
    sdk_object->KeepAcrossSceneLoads();
    auto* host = sdk_object->AddComponent<CAttributionSdkHost>();
    // The token is revealed only for this call; the configuration is a temporary that ends with
    // the statement.
    host->Start(SAttributionConfig{.AppToken = AndroidAppToken.Reveal(),
                                   .Environment = EAttributionEnvironment::Production,
                                   .AllowSuppressLogLevel = true,
                                   .LogLevel = EAttributionLogLevel::Info,
                                   .SendInBackground = true});
}
