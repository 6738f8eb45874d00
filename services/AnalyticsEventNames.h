#pragma once
// Analytics event names (one word each), as the game-service back-end sends them.

#include <string>

/// Event names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsEventNames {
public:
    /// "contentunlocked".
    static inline const std::string ContentUnlocked = "contentunlocked";
    /// "highscoreachived".
    static inline const std::string HighScoreAchived = "highscoreachived";
    /// "levelcomplete".
    static inline const std::string LevelComplete = "levelcomplete";
    /// "levelstart".
    static inline const std::string LevelStarted = "levelstart";
    /// "levelfailed".
    static inline const std::string LevelFailed = "levelfailed";
    /// "levelrestarted".
    static inline const std::string LevelRestarted = "levelrestarted";
    /// "levelskipped".
    static inline const std::string LevelSkipped = "levelskipped";
    /// "onstagecomplete".
    static inline const std::string OnStageComplete = "onstagecomplete";
    /// "onstagestart".
    static inline const std::string OnStageStart = "onstagestart";
    /// "roundcomplete".
    static inline const std::string RoundComplete = "roundcomplete";
    /// "stagefailed".
    static inline const std::string OnStageFailed = "stagefailed";
    /// "failreason".
    static inline const std::string FailReason = "failreason";
    /// "roundstarted".
    static inline const std::string RoundStarted = "roundstarted";
    /// "tutorialcomplete".
    static inline const std::string TutorialComplete = "tutorialcomplete";
    /// "updagradepurchased".
    static inline const std::string UpgradePurchased = "updagradepurchased";
    /// "adisplay".
    static inline const std::string AdDisplayed = "adisplay";
    /// "adclosed".
    static inline const std::string AdClosed = "adclosed";
    /// "adclicked".
    static inline const std::string AdClicked = "adclicked";
    /// "adfailed".
    static inline const std::string AdFailed = "adfailed";
    /// "adrewardreceived".
    static inline const std::string AdRewardReceived = "adrewardreceived";
    /// "buttonclick".
    static inline const std::string ButtonClick = "buttonclick";
    /// "systemstat".
    static inline const std::string SystemStat = "systemstat";
    /// "exception".
    static inline const std::string Exception = "exception";
    /// "checkpoint".
    static inline const std::string Checkpoint = "checkpoint";
    /// "levelplaytime".
    static inline const std::string LevelPlayTime = "levelplaytime";
    /// "itemupgrade".
    static inline const std::string ItemUpgrade = "itemupgrade";
    /// "speciallevelplay".
    static inline const std::string SpecialLevelPlay = "speciallevelplay";
    /// "screenvisit".
    static inline const std::string ScreenVisit = "screenvisit";
    /// "purchaseingamecurrecy".
    static inline const std::string ItemPurchaseInGameCurrency = "purchaseingamecurrecy";
    /// "purchaserv".
    static inline const std::string ItemPurchaseRewardedVideo = "purchaserv";
    /// "ingamecurrency".
    static inline const std::string IngameCurrency = "ingamecurrency";
    /// "gameplytouchstart".
    static inline const std::string GamePlayScreenTouchStart = "gameplytouchstart";
    /// "gameplytouchend".
    static inline const std::string GamePlayScreenTouchEnd = "gameplytouchend";
    /// "mainmenutouchstart".
    static inline const std::string MainMenuScreenTouchStart = "mainmenutouchstart";
    /// "mainmenutouchend".
    static inline const std::string MainMenuScreenTouchEnd = "mainmenutouchend";
    /// "applaunched".
    static inline const std::string AppLaunched = "applaunched";
    /// "levelloaded".
    static inline const std::string LevelLoaded = "levelloaded";
    /// "fps".
    static inline const std::string FPS = "fps";
    /// "appreview".
    static inline const std::string AppReview = "appreview";
    /// "appstate".
    static inline const std::string AppState = "appstate";
    /// "speciallevelstart".
    static inline const std::string SpecialLevelStart = "speciallevelstart";
    /// "requestaddisplay".
    static inline const std::string RequestAdDisplay = "requestaddisplay";
};
