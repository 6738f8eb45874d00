#pragma once
// The install-attribution SDK, as the attribution manager starts it. Main thread only.

#include <string>

#include "engine/core/EnumInfo.h"

/// Where the attribution SDK reports to.
ENGINE_ENUM(EAttributionEnvironment, int, Sandbox = 0, Production = 1);

/// How much the attribution SDK writes to the platform log.
ENGINE_ENUM(EAttributionLogLevel, int, Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4,
            Suppress = 5);

/// How the SDK is started. `AppToken` is a secret of the game's account with the attribution
/// service: never write it to a log or a file.
struct SAttributionConfig {
    std::string AppToken;
    EAttributionEnvironment Environment = EAttributionEnvironment::Sandbox;
    /// Whether `LogLevel` may be `Suppress`.
    bool AllowSuppressLogLevel = false;
    EAttributionLogLevel LogLevel = EAttributionLogLevel::Info;
    /// Whether the SDK keeps sending while the application is in the background.
    bool SendInBackground = false;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    /// Starts attributing with `config` (read during the call only).
    virtual void Start(const SAttributionConfig& config) = 0;
    /// True once `Start` was called.
    virtual bool IsStarted() const = 0;
};
