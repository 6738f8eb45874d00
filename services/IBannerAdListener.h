#pragma once
// What an advert provider reports about the banners it shows. Every call comes on the main
// thread. `id` is the provider's identifier of the advert.

#include <cstdint>
#include <string>

class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;

    /// The banner appeared on screen.
    virtual void OnBannerAdDisplayed(const std::string& id) = 0;
    /// The player clicked it.
    virtual void OnBannerAdClicked(const std::string& id) = 0;
    /// It was taken off the screen.
    virtual void OnBannerAdHidden(const std::string& id) = 0;
    /// It could not be displayed; `error` is the provider's error code.
    virtual void OnBannerAdFailedToDisplay(const std::string& id, std::int32_t error) = 0;
};
