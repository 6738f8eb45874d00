#pragma once
// Analytics event names in the underscore-separated form, as the social back-end sends them.

#include <string>

/// Event names. The texts are wire values: analytics services receive them exactly as written.
class CGenericAnalyticsEventName {
public:
    static inline const std::string ContentUnlocked = "content_unlocked";
    static inline const std::string HighScoreAchived = "high_score_achived";
    static inline const std::string LevelComplete = "level_complete";
    static inline const std::string LevelFailed = "level_failed";
    static inline const std::string LevelRestarted = "level_restarted";
    static inline const std::string LevelSkipped = "level_skipped";
    static inline const std::string LevelStarted = "level_started";
    static inline const std::string LogCustomEvent = "log_custom_event";
    static inline const std::string OnStageComplete = "onstage_complete";
    static inline const std::string OnStageFailed = "onstage_failed";
    static inline const std::string RoundComplete = "round_complete";
    static inline const std::string RoundStarted = "round_started";
    static inline const std::string TutorialComplete = "tutorial_complete";
    static inline const std::string UpdagradePurchased = "updagrade_purchased";
};
