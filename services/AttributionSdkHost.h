#pragma once
// The install-attribution SDK's own component: the attribution manager adds it to a scene
// object made for it and starts the SDK (`CAnalyticsSdks::Attribution()`) through it. It keeps
// no settings: the configuration, with its app token, is read during `Start` only.

#include "engine/scene/Component.h"
#include "services/IAttributionSdk.h"

class CAttributionSdkHost : public engine::Component {
    SCENE_COMPONENT(CAttributionSdkHost)
public:
    /// Starts the SDK with `config`.
    void Start(const SAttributionConfig& config);
};
