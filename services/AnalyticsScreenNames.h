#pragma once
// Names of the screens reported with screen-visit events.

#include <string>

/// Screen names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsScreenNames {
public:
    /// "main".
    static inline const std::string MainMenuScreenName = "main";
    /// "gameplay".
    static inline const std::string GamePlayScreenName = "gameplay";
    /// "settings".
    static inline const std::string SettingsScreenName = "settings";
    /// "shop".
    static inline const std::string ShopScreenName = "shop";
};
