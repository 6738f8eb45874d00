#pragma once
// Names of the buttons reported with button-click events.

#include <string>

/// Button names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsCommonButtonNames {
public:
    static inline const std::string SkipOnGamePlay = "skipongamelay";
    static inline const std::string SkipAfterGamePlay = "skipaftergamelay";
    static inline const std::string RestartOnGamePlay = "restartongamelay";
    static inline const std::string RestartAfterGamePlay = "restartaftergamelay";
};
