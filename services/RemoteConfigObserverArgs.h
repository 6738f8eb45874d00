#pragma once
// What the remote-config manager publishes on `CGameSubjects::RemoteConfigDataLoaded`.

#include <string>

#include "library/ObserverArgs.h"

class CRemoteConfigParamBase;

class CRemoteConfigObserverArgs : public CObserverArgs {
public:
    /// The name of the player's experiment group; empty when there is none.
    std::string ExperimentName;
    /// The parameter set in force (the manager's current set; a game's derived type when the
    /// game uses one). Not owned; valid during the delivery only.
    CRemoteConfigParamBase* RemoteConfigParamBase = nullptr;
};
