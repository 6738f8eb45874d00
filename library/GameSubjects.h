#pragma once
// The game's subject keys. An observer compares `CObserverArgs::Key` with these and then treats
// the record as the derived type that key carries.

#include "library/SubjectKeys.h"

class CGameSubjects : public CSubjectKeys {
public:
    /// A level started (`CObserverArgs`).
    static constexpr int GameStarted = 1;
    /// Reserved; never published.
    static constexpr int GameEnded = 2;
    /// An advert's status changed (`CAdsObserverArgs`).
    static constexpr int AdsStatus = 3;
    /// A level entered play (`CObserverArgs`).
    static constexpr int GamePreRunOnce = 4;
    /// All stored progress was reset (`CObserverArgs`).
    static constexpr int ResetAllNonvolatileData = 5;
    /// Remote configuration arrived (`CRemoteConfigObserverArgs`).
    static constexpr int RemoteConfigDataLoaded = 6;
};
