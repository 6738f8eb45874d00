#pragma once
// Names of the screens reported with screen-visit events.

#include <string>

/// Screen names. The texts are wire values: analytics services receive them exactly as written.
class CAnalyticsScreenNames {
public:
    static inline const std::string MainMenuScreenName = "main";
    static inline const std::string GamePlayScreenName = "gameplay";
    static inline const std::string SettingsScreenName = "settings";
    static inline const std::string ShopScreenName = "shop";
};
