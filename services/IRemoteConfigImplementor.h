#pragma once
// A remote-configuration provider bound to the remote-config manager. Implemented by a
// component, named in the manager's `RemoteConfigProvider`.

#include <functional>
#include <string>

class CRemoteConfigParamBase;

/// Called once the provider's values are available; no arguments, no result. Must be called on
/// the main thread (it touches the parameter sets directly).
using RemoteConfigInitCallback = std::function<void()>;

class IRemoteConfigImplementor {
public:
    virtual ~IRemoteConfigImplementor() = default;

    /// Starts loading the remote values; `callback` is called on the main thread when they are
    /// available (or when loading gave up).
    virtual void StartLoad(RemoteConfigInitCallback callback) = 0;
    /// Overwrites the fields of `existing_class` that the provider has values for; the others
    /// keep their values.
    virtual void LoadRemoteConfigData(CRemoteConfigParamBase& existing_class) = 0;
    /// The provider's name for the player's experiment group; empty when there is none.
    virtual std::string GetImplementorSpecificExperimentName() = 0;
};
