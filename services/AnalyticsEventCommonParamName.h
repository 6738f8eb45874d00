/*
 * Gives each common analytics parameter one fixed key, held as a constant string shared by the
 * whole program. The class is only a scope for these constants: it has no functions and no state
 * that changes. Each key is a single lower-case word and differs from the others here, so two
 * parameters of one event cannot collide.
 */
#pragma once
// Names of the common analytics event parameters.

#include <string>

/// Parameter names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsEventCommonParamName {
public:
    static inline const std::string Level = "level";
    static inline const std::string RealLevel = "reallevel";
    static inline const std::string Stage = "stage";
    static inline const std::string Score = "score";
    static inline const std::string AppState = "appstate";
    // The text contains "level" where the identifier does not, so search received data for the
    // text, not for the name.
    static inline const std::string TimeSinceFromLoad = "timesincefromlevelload";
    static inline const std::string LevelName = "levelname";
    static inline const std::string FromScreen = "fromscreen";
    static inline const std::string ScreenName = "screen";
    static inline const std::string ItemType = "itemtype";
    static inline const std::string PlacementId = "placementid";
    static inline const std::string Reward = "reward";
    static inline const std::string LevelPlayTime = "levelplaytime";
    static inline const std::string Zone = "zone";
    static inline const std::string ItemName = "itemname";
    static inline const std::string Coin = "coin";
    static inline const std::string CurrencyValue = "currencyvalue";
    // Shortened on the wire to "eventval", although the identifier ends in Value.
    static inline const std::string EventValue = "eventval";
    static inline const std::string AdType = "adtype";
    static inline const std::string ButtonName = "buttonname";
    // The same text is also an event name in `CAnalyticsEventNames`, as are "appstate",
    // "failreason" and "levelplaytime". Pick the class by role, key or event, not by text.
    static inline const std::string CheckPoint = "checkpoint";
    static inline const std::string ExceptionLog = "exceptionlog";
    static inline const std::string FailReason = "failreason";
    static inline const std::string AverageFPSClass = "averagefpsclass";
    static inline const std::string MinFPSClass = "minfpsclass";
    static inline const std::string MaxFPSClass = "maxfpsclass";
    static inline const std::string FailParam = "failparam";
    static inline const std::string Round = "round";
    static inline const std::string Wins = "wins";
    static inline const std::string Loses = "loses";
    static inline const std::string TutorialId = "tutorialid";
    static inline const std::string TutorialStep = "tutorialstep";
    static inline const std::string UpgradeName = "upgradename";
    static inline const std::string UpgradeLevel = "upgradelevel";
    static inline const std::string Cost = "cost";
};
