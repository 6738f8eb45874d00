/*
 * Fixes the text under which each kind of analytics event is sent, as constant strings shared by
 * the whole program. The class only groups them and holds no changing state. The texts differ from
 * one another, which keeps the events apart for the receiver. Identifier and text often differ in
 * wording, so neither can be derived from the other.
 */
#pragma once
// Analytics event names (one word each), as the game-service back-end sends them.

#include <string>

/// Event names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsEventNames {
public:
    static inline const std::string ContentUnlocked = "contentunlocked";
    static inline const std::string HighScoreAchived = "highscoreachived";
    static inline const std::string LevelComplete = "levelcomplete";
    // The wire text is "levelstart", without the ending that "roundstarted" keeps.
    static inline const std::string LevelStarted = "levelstart";
    static inline const std::string LevelFailed = "levelfailed";
    static inline const std::string LevelRestarted = "levelrestarted";
    static inline const std::string LevelSkipped = "levelskipped";
    static inline const std::string OnStageComplete = "onstagecomplete";
    static inline const std::string OnStageStart = "onstagestart";
    static inline const std::string RoundComplete = "roundcomplete";
    // This text has no leading "on", unlike those of the other two stage events.
    static inline const std::string OnStageFailed = "stagefailed";
    // The parameter class holds a key with the same text; this one names a whole event, that one a
    // value inside an event.
    static inline const std::string FailReason = "failreason";
    static inline const std::string RoundStarted = "roundstarted";
    static inline const std::string TutorialComplete = "tutorialcomplete";
    // Keep the spelling as it is: a receiver that groups by exact text would count a respelled
    // name as a new event.
    static inline const std::string UpgradePurchased = "updagradepurchased";
    static inline const std::string AdDisplayed = "adisplay";
    static inline const std::string AdClosed = "adclosed";
    static inline const std::string AdClicked = "adclicked";
    static inline const std::string AdFailed = "adfailed";
    static inline const std::string AdRewardReceived = "adrewardreceived";
    static inline const std::string ButtonClick = "buttonclick";
    static inline const std::string SystemStat = "systemstat";
    static inline const std::string Exception = "exception";
    static inline const std::string Checkpoint = "checkpoint";
    static inline const std::string LevelPlayTime = "levelplaytime";
    static inline const std::string ItemUpgrade = "itemupgrade";
    static inline const std::string SpecialLevelPlay = "speciallevelplay";
    static inline const std::string ScreenVisit = "screenvisit";
    static inline const std::string ItemPurchaseInGameCurrency = "purchaseingamecurrecy";
    // A short form, while the in-game currency purchase above spells its means of payment out.
    static inline const std::string ItemPurchaseRewardedVideo = "purchaserv";
    static inline const std::string IngameCurrency = "ingamecurrency";
    static inline const std::string GamePlayScreenTouchStart = "gameplytouchstart";
    static inline const std::string GamePlayScreenTouchEnd = "gameplytouchend";
    static inline const std::string MainMenuScreenTouchStart = "mainmenutouchstart";
    static inline const std::string MainMenuScreenTouchEnd = "mainmenutouchend";
    static inline const std::string AppLaunched = "applaunched";
    static inline const std::string LevelLoaded = "levelloaded";
    static inline const std::string FPS = "fps";
    static inline const std::string AppReview = "appreview";
    static inline const std::string AppState = "appstate";
    static inline const std::string SpecialLevelStart = "speciallevelstart";
    // Kept apart from "adisplay", so asking for an advert and showing one can be counted
    // separately.
    static inline const std::string RequestAdDisplay = "requestaddisplay";
};
