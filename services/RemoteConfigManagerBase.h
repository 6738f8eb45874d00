#pragma once
// Remote configuration: parameters tunable from a remote service, published on the event hub
// while the application allows it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CRemoteConfigManagerBase : public engine::Component {
    POMPON_COMPONENT(CRemoteConfigManagerBase)
public:
    /// The live manager, set on creation.
    static inline engine::Ref<CRemoteConfigManagerBase> Instance;

    /// The application allows publishing now.
    bool CanPublishRemoteConfigData = false;

    /// Allows or forbids publishing.
    virtual void SetCanPublishRemoteConfigData(bool val) { CanPublishRemoteConfigData = val; }

protected:
    void OnCreated() override { Instance = this; }
};
