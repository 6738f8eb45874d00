#pragma once
// Starts the social network's app-events SDK (`CAnalyticsSdks::Social()`) and reports app
// activations, for the whole run.
//
// On creation the first manager becomes `Instance` and starts the SDK; every manager keeps its
// object across scene loads (it must be a root object). Starting: when the SDK is initialised,
// report an app activation; otherwise initialise it, and report the activation when that
// completes. The instance starts the SDK again each time the application resumes from a pause.
// `InitWhenAppIdKnownCr` is there for an SDK that learns its application id late; nothing
// starts it by itself.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CSocialAnalyticsManager : public engine::Component {
    SCENE_COMPONENT(CSocialAnalyticsManager)
public:
    /// The first manager created; none once it is destroyed.
    static inline engine::Ref<CSocialAnalyticsManager> Instance;

    /// Reports an app activation, initialising the SDK first when it is not yet.
    void StartSdk();
    /// Waits one end of frame at a time until the SDK knows its application id, then
    /// `StartSdk`. Start it with `StartRoutine`.
    engine::Routine InitWhenAppIdKnownCr();

protected:
    /// The first manager becomes `Instance` and runs `StartSdk`; every one survives scene loads.
    void OnCreated() override;
    /// Resuming (`paused` false) runs `StartSdk` on the instance; pausing does nothing.
    void OnApplicationPause(bool paused) override;
};
