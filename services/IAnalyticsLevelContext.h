#pragma once
// The level being played, as the analytics hub and the advert manager report it. The services do
// not know the framework that runs the levels: that framework implements this interface and
// installs one instance (`Install`); with none installed the services read the defaults named
// below. Every query reads the state of the moment, so nothing here goes stale.

#include <optional>
#include <string>

class IAnalyticsLevelContext {
public:
    virtual ~IAnalyticsLevelContext() = default;

    /// The level number shown to the player; none without scene progression.
    virtual std::optional<int> GetLevel() const = 0;
    /// Index of the loaded scene in the scene progression's list; none without scene
    /// progression.
    virtual std::optional<int> GetRealLevel() const = 0;
    /// The stage of the level being played; none without a game manager.
    virtual std::optional<int> GetStage() const = 0;
    /// The application's score; 0 while it keeps none.
    virtual int GetScore() const = 0;
    /// Real seconds since the level scene was loaded; 0 while that is not known.
    virtual float GetTimeSinceLevelLoadSec() const = 0;
    /// The current scene's name when it is a special level; none otherwise.
    virtual std::optional<std::string> GetSpecialLevelName() const = 0;

    /// Makes `context` the one the services read; nullptr reads the defaults. The context must
    /// stay alive until it is replaced (a framework installs a static one).
    static void Install(const IAnalyticsLevelContext* context) { installed_ = context; }
    /// The installed context, or nullptr.
    static const IAnalyticsLevelContext* Installed() { return installed_; }

private:
    static inline const IAnalyticsLevelContext* installed_ = nullptr;
};
