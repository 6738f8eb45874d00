#pragma once
// Hosts the engine vendor's analytics service (`CAnalyticsSdks::EngineService()`), which
// collects on its own: the system sends it no events.
//
// On creation the first manager becomes `Instance` and the service's session begins; every
// manager keeps its object across scene loads (it must be a root object). Initialisation and
// pause handling have nothing to do.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CEngineAnalyticsManager : public engine::Component {
    SCENE_COMPONENT(CEngineAnalyticsManager)
public:
    /// The first manager created; none once it is destroyed.
    static inline engine::Ref<CEngineAnalyticsManager> Instance;

protected:
    /// The first manager becomes `Instance`; every one survives scene loads.
    void OnCreated() override;
};
