#pragma once
// Remote configuration: parameters tunable from a remote service, published on the event hub
// while the application allows it.
//
// The manager holds three parameter sets: the initial one (the scene's defaults), the current
// one (the values in force) and a simulated one (for trying an update without the service). On
// creation it binds its provider and, when one is set, keeps its object across scene loads (the
// provider should sit on the same object or below it, so that it survives too). Before the
// first frame it asks the provider to load when `RemoteConfingEnabled`.
//
// Publishing is allowed only while `CanPublishRemoteConfigData` is set (the application core
// sets it once it has initialised; scene progression clears it when a scene load starts). A
// refused publish is retried once per frame and delivered exactly once when it is allowed.
//
// A game with its own parameter set derives from this class: it overrides `CopyFromTo` to copy
// its fields, and `LoadRemoteData` to fill the current set from the provider
// (`RemoteConfigImplementorIF->LoadRemoteConfigData(...)`) and publish. The base resets to the
// defaults there and publishes nothing.
//
// Scene file: `RemoteConfigProvider` names the object whose first component is the provider.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/IRemoteConfigImplementor.h"
#include "services/RemoteConfigParamBase.h"

class CRemoteConfigManagerBase : public engine::Component {
    SCENE_COMPONENT(CRemoteConfigManagerBase)
public:
    /// The live manager, set on creation (a later one replaces an earlier one); none once it is
    /// destroyed.
    static inline engine::Ref<CRemoteConfigManagerBase> Instance;

    /// Per-scene setting: ask the provider to load before the first frame.
    bool RemoteConfingEnabled = false;
    /// Per-scene setting: the provider, a component implementing `IRemoteConfigImplementor`.
    /// Unset: no provider, nothing is loaded, the manager does not survive scene loads.
    engine::Ref<engine::Component> RemoteConfigProvider;
    /// One-shot trigger (a debugging aid): the next frame publishes the simulated set, then
    /// clears the flag.
    bool SimulateConfigDataUpdate = false;
    /// The application allows publishing now.
    bool CanPublishRemoteConfigData = false;
    /// The bound provider (set on creation); none when unset or destroyed.
    engine::Ref<IRemoteConfigImplementor> RemoteConfigImplementorIF;
    /// Per-scene setting: the defaults.
    CRemoteConfigParamBase InitialRemoteConfigParam;
    /// The values in force.
    CRemoteConfigParamBase CurrentRemoteConfigParam;
    /// Per-scene setting: the values a simulated update publishes.
    CRemoteConfigParamBase SimulatedRemoteConfigParam;
    /// A publish was refused and is retried every frame.
    bool EnableLateRemoteDataPublish = false;

    /// The settings.
    static void Bind(auto& b) {
        b.Field("RemoteConfingEnabled", &CRemoteConfigManagerBase::RemoteConfingEnabled)
            .Field("RemoteConfigProvider", &CRemoteConfigManagerBase::RemoteConfigProvider)
            .Field("SimulateConfigDataUpdate", &CRemoteConfigManagerBase::SimulateConfigDataUpdate)
            .Field("InitialRemoteConfigParam", &CRemoteConfigManagerBase::InitialRemoteConfigParam)
            .Field("SimulatedRemoteConfigParam",
                   &CRemoteConfigManagerBase::SimulatedRemoteConfigParam);
    }

protected:
    /// Becomes `Instance`. With a provider: binds it (`CSetupError` when it does not implement
    /// `IRemoteConfigImplementor`), resets to the defaults and keeps the object across scene
    /// loads.
    void OnCreated() override;
    /// With `RemoteConfingEnabled` and a bound provider: starts the provider's load; its
    /// callback runs `LoadRemoteData` (skipped when this manager is gone by then).
    void OnBeforeFirstFrame() override;

public:
    /// Copies the parameters of `from` into `to`. The base has none of its own to copy; a game's
    /// derived set copies its fields here.
    virtual void CopyFromTo(const CRemoteConfigParamBase& from, CRemoteConfigParamBase& to);
    /// `CopyFromTo(Initial, Current)`, then `CopyFromTo(Current, Simulated)`.
    virtual void ResetConfigParamsToDefaults();
    /// Runs when the provider has loaded. The base resets to the defaults and publishes nothing.
    virtual void LoadRemoteData();
    /// The current set. Valid as long as this manager.
    virtual CRemoteConfigParamBase& GetRemoteConfigParam() { return CurrentRemoteConfigParam; }
    /// `CopyFromTo(Simulated, Current)`.
    virtual void CopySimulatedConfigParamsToRemoteConfigParam();
    /// The simulated set. Valid as long as this manager.
    virtual CRemoteConfigParamBase& GetSimulatedRemoteConfigParam() {
        return SimulatedRemoteConfigParam;
    }
    /// The experiment name published with `param`; empty in the base.
    virtual std::string GenerateExperimentName(const CRemoteConfigParamBase& param);

    /// Allows or forbids publishing.
    virtual void SetCanPublishRemoteConfigData(bool val) { CanPublishRemoteConfigData = val; }
    /// `PublishRemoteData()`; returns whether it published.
    bool HandleLateRemoteDataPublish();
    /// When publishing is allowed: publishes the current set on
    /// `CGameSubjects::RemoteConfigDataLoaded` (a `CRemoteConfigObserverArgs` with the name from
    /// `GenerateExperimentName`) and returns true. Otherwise returns false. Either way
    /// `EnableLateRemoteDataPublish` becomes "not published". A key without a subject raises
    /// `CKeyNotFoundError` (the hub's subjects are built at start-up).
    bool PublishRemoteData();
    /// `CopySimulatedConfigParamsToRemoteConfigParam()`, then `PublishRemoteData()`; returns
    /// whether it published.
    bool PublishSimulatedData();

protected:
    /// Runs a requested simulated update, then retries a refused publish.
    void OnFrame() override;
};
