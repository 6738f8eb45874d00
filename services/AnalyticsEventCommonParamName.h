#pragma once
// Names of the common analytics event parameters.

#include <string>

/// Parameter names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsEventCommonParamName {
public:
    /// "level".
    static inline const std::string Level = "level";
    /// "reallevel".
    static inline const std::string RealLevel = "reallevel";
    /// "stage".
    static inline const std::string Stage = "stage";
    /// "score".
    static inline const std::string Score = "score";
    /// "appstate".
    static inline const std::string AppState = "appstate";
    /// "timesincefromlevelload".
    static inline const std::string TimeSinceFromLoad = "timesincefromlevelload";
    /// "levelname".
    static inline const std::string LevelName = "levelname";
    /// "fromscreen".
    static inline const std::string FromScreen = "fromscreen";
    /// "screen".
    static inline const std::string ScreenName = "screen";
    /// "itemtype".
    static inline const std::string ItemType = "itemtype";
    /// "placementid".
    static inline const std::string PlacementId = "placementid";
    /// "reward".
    static inline const std::string Reward = "reward";
    /// "levelplaytime".
    static inline const std::string LevelPlayTime = "levelplaytime";
    /// "zone".
    static inline const std::string Zone = "zone";
    /// "itemname".
    static inline const std::string ItemName = "itemname";
    /// "coin".
    static inline const std::string Coin = "coin";
    /// "currencyvalue".
    static inline const std::string CurrencyValue = "currencyvalue";
    /// "eventval".
    static inline const std::string EventValue = "eventval";
    /// "adtype".
    static inline const std::string AdType = "adtype";
    /// "buttonname".
    static inline const std::string ButtonName = "buttonname";
    /// "checkpoint".
    static inline const std::string CheckPoint = "checkpoint";
    /// "exceptionlog".
    static inline const std::string ExceptionLog = "exceptionlog";
    /// "failreason".
    static inline const std::string FailReason = "failreason";
    /// "averagefpsclass".
    static inline const std::string AverageFPSClass = "averagefpsclass";
    /// "minfpsclass".
    static inline const std::string MinFPSClass = "minfpsclass";
    /// "maxfpsclass".
    static inline const std::string MaxFPSClass = "maxfpsclass";
    /// "failparam".
    static inline const std::string FailParam = "failparam";
    /// "round".
    static inline const std::string Round = "round";
    /// "wins".
    static inline const std::string Wins = "wins";
    /// "loses".
    static inline const std::string Loses = "loses";
    /// "tutorialid".
    static inline const std::string TutorialId = "tutorialid";
    /// "tutorialstep".
    static inline const std::string TutorialStep = "tutorialstep";
    /// "upgradename".
    static inline const std::string UpgradeName = "upgradename";
    /// "upgradelevel".
    static inline const std::string UpgradeLevel = "upgradelevel";
    /// "cost".
    static inline const std::string Cost = "cost";
};
