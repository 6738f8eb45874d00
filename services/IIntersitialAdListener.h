#pragma once
// What an advert provider reports about the interstitials it shows. Every call comes on the
// main thread. `id` is the provider's identifier of the advert (for debug lines only).

#include <cstdint>
#include <string>

class IIntersitialAdListener {
public:
    virtual ~IIntersitialAdListener() = default;

    /// The interstitial appeared on screen.
    virtual void OnIntersitialAdDisplayed(const std::string& id) = 0;
    /// The player clicked it.
    virtual void OnIntersitialAdClicked(const std::string& id) = 0;
    /// It was closed.
    virtual void OnIntersitialAdHidden(const std::string& id) = 0;
    /// It could not be displayed; `error` is the provider's error code.
    virtual void OnIntersitialAdFailedToDisplay(const std::string& id, std::int32_t error) = 0;
};
