#pragma once
// The social network's app-events SDK, as the social analytics back-end and its manager use it:
// initialisation with a completion callback, app activation, and named app events with a
// dictionary of parameters. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "services/AnalyticsValue.h"

class ISocialAppEventsSdk {
public:
    /// Parameters of an app event by name.
    using Parameters = std::map<std::string, AnalyticsValue>;

    virtual ~ISocialAppEventsSdk() = default;

    /// True once `Init` has completed.
    virtual bool IsInitialized() const = 0;
    /// True once the SDK knows the application's id (it may learn it after start-up).
    virtual bool HasAppId() const = 0;
    /// Initialises the SDK; `on_complete` runs when it is initialised (possibly during the call).
    virtual void Init(std::function<void()> on_complete) = 0;
    /// Reports that the application was activated (started or resumed).
    virtual void ActivateApp() = 0;
    /// Logs the app event `name` with an optional value to sum and its parameters. Only to be
    /// called once initialised.
    virtual void LogAppEvent(const std::string& name, std::optional<float> value_to_sum,
                             const Parameters& parameters) = 0;
};
