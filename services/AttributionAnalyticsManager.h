#pragma once
// Starts the install-attribution SDK (`CAnalyticsSdks::Attribution()`) once per run.
//
// On creation the first manager becomes `Instance`; every manager keeps its object across scene
// loads (it must be a root object). Before its first frame the instance makes a root object
// "AttributionSdk" (kept across scene loads too), adds the SDK's component
// (`CAttributionSdkHost`) and starts the SDK with `AndroidAppToken`, the production
// environment, suppression of the SDK's log level allowed, log level info and sending in the
// background.
//
// The app tokens are secrets of the game's account with the attribution service: they are
// settings of the scene, and nothing here writes them to the debug log or to a file.

#include <string>

#include "engine/core/Secret.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CAttributionAnalyticsManager : public engine::Component {
    SCENE_COMPONENT(CAttributionAnalyticsManager)
public:
    /// The first manager created; none once it is destroyed.
    static inline engine::Ref<CAttributionAnalyticsManager> Instance;
    /// Name of the object made for the SDK's component.
    static constexpr const char* kSdkObjectName = "AttributionSdk";

    /// Per-scene setting: the SDK's app token for Android builds (secret; empty: none given).
    engine::Secret AndroidAppToken;
    /// Per-scene setting: the token for iOS builds (secret; not read on other builds).
    engine::Secret IOSAppToken;

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("AndroidAppToken", &CAttributionAnalyticsManager::AndroidAppToken)
            .Field("IOSAppToken", &CAttributionAnalyticsManager::IOSAppToken);
    }

protected:
    /// The first manager becomes `Instance`; every one survives scene loads.
    void OnCreated() override;
    /// The instance starts the SDK (see the top of this file).
    void OnBeforeFirstFrame() override;
};
