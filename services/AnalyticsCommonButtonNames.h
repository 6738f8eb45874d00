#pragma once
// Names of the buttons reported with button-click events.

#include <string>

/// Button names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsCommonButtonNames {
public:
    /// "skipongamelay".
    static inline const std::string SkipOnGamePlay = "skipongamelay";
    /// "skipaftergamelay".
    static inline const std::string SkipAfterGamePlay = "skipaftergamelay";
    /// "restartongamelay".
    static inline const std::string RestartOnGamePlay = "restartongamelay";
    /// "restartaftergamelay".
    static inline const std::string RestartAfterGamePlay = "restartaftergamelay";
};
