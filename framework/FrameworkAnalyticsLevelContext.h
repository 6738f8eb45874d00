#pragma once
// The framework's level context for the services: the scene manager's level numbers, the game
// manager's stage, the application core's score and time since the level was loaded, each read
// through the manager's `Instance` at the moment of the query (a missing manager gives the
// interface's defaults).
//
// Each of those three managers installs it when it is created, so the services see the context
// as soon as any part of it exists. It holds no state: installing it again changes nothing.

#include "services/IAnalyticsLevelContext.h"

class CFrameworkAnalyticsLevelContext : public IAnalyticsLevelContext {
public:
    /// Installs the one instance (created on first use, never destroyed) as the services'
    /// context.
    static void Install();

    /// The interface's queries, answered from the managers as described above.
    std::optional<int> GetLevel() const override;
    std::optional<int> GetRealLevel() const override;
    std::optional<int> GetStage() const override;
    int GetScore() const override;
    float GetTimeSinceLevelLoadSec() const override;
    std::optional<std::string> GetSpecialLevelName() const override;
};
