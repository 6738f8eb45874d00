/*
 * Stands in for both ends of the advert callback path, so a test can drive and inspect either end
 * alone. The listener end turns each callback into a record stamped with the current frame and
 * keeps the records in order of arrival. The provider end answers from plain flags, stores copies
 * of the show parameters and holds on to the listeners registered with it. A test sets the flags,
 * lets the code under test make its requests, reads the vectors, and then plays the provider's
 * part by invoking the callbacks.
 */
#pragma once
// Shared pieces of the advert tests: a listener that records every provider call with its
// frame, and a scripted provider whose readiness the test sets and whose requests it records.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/scene/Component.h"
#include "services/BannerAdsShowParamsBase.h"
#include "services/IAdsProvider.h"
#include "services/IBannerAdListener.h"
#include "services/IIntersitialAdListener.h"
#include "services/IRewardedVideoAdListener.h"
#include "services/IntersitialAdsShowParamsBase.h"
#include "services/RewardBase.h"
#include "services/RewardedAdsShowParamsBase.h"

namespace ads_test {

/// One listener call: its frame, the operation's name, and what it carried.
struct ListenerCall {
    // Add fills these fields by position, so a new field or a changed order has to be matched
    // there.
    std::int64_t frame = 0;
    std::string what;
    std::string id;
    // Stays 0 for callbacks without an error code, so 0 does not tell a success from a failure;
    // `what` does.
    std::int32_t error = 0;
    // Label and amount are filled by the reward callback alone.
    std::string label;
    std::int32_t amount = 0;
};

/// Records every call of the three listener interfaces.
class RecordingAdListener : public engine::Component,
                            public IRewardedVideoAdListener,
                            public IIntersitialAdListener,
                            public IBannerAdListener {
    SCENE_COMPONENT(RecordingAdListener)
public:
    std::vector<ListenerCall> calls;

    /// The operation names, in call order.
    std::vector<std::string> Names() const {
        // Drops ids and frames, so a test can compare a whole sequence of callbacks with a plain
        // list of names.
        std::vector<std::string> names;
        for (const ListenerCall& c : calls) {
            names.push_back(c.what);
        }
        return names;
    }

    void OnRewardedVideoDisplayed(const std::string& id) override { Add("RVDisplayed", id); }
    void OnRewardedVideoClicked(const std::string& id) override { Add("RVClicked", id); }
    void OnRewardedVideoHidden(const std::string& id) override { Add("RVHidden", id); }
    void OnRewardedVideoFailedToDisplay(const std::string& id, std::int32_t error) override {
        Add("RVFailed", id, error);
    }
    // Add appends the record first, so calls.back() is the one just made and the reward fields are
    // completed in place.
    void OnReceivedRewardFromRewardedAd(const std::string& id, const CRewardBase& reward) override {
        Add("RVReward", id);
        calls.back().label = reward.Label;
        calls.back().amount = reward.Amount;
    }
    void OnIntersitialAdDisplayed(const std::string& id) override { Add("ISDisplayed", id); }
    void OnIntersitialAdClicked(const std::string& id) override { Add("ISClicked", id); }
    void OnIntersitialAdHidden(const std::string& id) override { Add("ISHidden", id); }
    void OnIntersitialAdFailedToDisplay(const std::string& id, std::int32_t error) override {
        Add("ISFailed", id, error);
    }
    void OnBannerAdDisplayed(const std::string& id) override { Add("BNDisplayed", id); }
    void OnBannerAdClicked(const std::string& id) override { Add("BNClicked", id); }
    void OnBannerAdHidden(const std::string& id) override { Add("BNHidden", id); }
    void OnBannerAdFailedToDisplay(const std::string& id, std::int32_t error) override {
        Add("BNFailed", id, error);
    }

private:
    // The single point where records are made, which keeps the frame stamp the same for the three
    // interfaces. The prefixes RV, IS and BN in `what` tell their similar operations apart.
    void Add(std::string what, const std::string& id, std::int32_t error = 0) {
        calls.push_back({service_test::CurrentFrame(), std::move(what), id, error, {}, 0});
    }
};

/// A provider whose readiness the test sets; it records what it is asked and never calls back
/// by itself (the test calls the registered listeners).
class ScriptedAdsProvider : public engine::Component, public IAdsProvider {
    SCENE_COMPONENT(ScriptedAdsProvider)
public:
    // Not ready by default, so a banner request waits until the test sets this. The rewarded and
    // interstitial flags do not hold back a show call here: it is recorded whatever they say.
    bool banner_ready = false;
    bool rewarded_ready = false;
    bool intersitial_ready = false;
    // Counts banner readiness questions only, which is how a test sees that a waiting routine is
    // running or has ended.
    int banner_ready_polls = 0;
    std::vector<CRewardedAdsShowParamsBase> rewarded_shown;
    std::vector<CIntersitialAdsShowParamsBase> intersitial_shown;
    std::vector<CBannerAdsShowParamsBase> banner_shown;
    // Runs parallel to banner_shown: the entry at one index gives the frame in which the banner at
    // that index was shown.
    std::vector<std::int64_t> banner_shown_frames;
    engine::Ref<IRewardedVideoAdListener> rewarded_listener;
    engine::Ref<IIntersitialAdListener> intersitial_listener;
    engine::Ref<IBannerAdListener> banner_listener;
    // Counts registrations, since the stored listener alone cannot show whether it was registered
    // once or several times.
    int rewarded_registrations = 0;
    int intersitial_registrations = 0;

    bool GetIsBannerReady() override {
        ++banner_ready_polls;
        return banner_ready;
    }
    bool GetIsRewardedVideoReady() override { return rewarded_ready; }
    bool GetIsIntersitialVideoReady() override { return intersitial_ready; }
    void ShowRewardedVideo(const CRewardedAdsShowParamsBase& param) override {
        rewarded_shown.push_back(param);
    }
    // A later registration replaces the earlier listener, so one listener of each kind is held at
    // a time.
    void RegisterRewaredVideoListener(engine::Ref<IRewardedVideoAdListener> callback) override {
        rewarded_listener = callback;
        ++rewarded_registrations;
    }
    void ShowIntersitialAd(const CIntersitialAdsShowParamsBase& param) override {
        intersitial_shown.push_back(param);
    }
    void RegisterIntersitialListener(engine::Ref<IIntersitialAdListener> callback) override {
        intersitial_listener = callback;
        ++intersitial_registrations;
    }
    // Both vectors grow together here, which keeps their indexes matched.
    void ShowBannerAd(const CBannerAdsShowParamsBase& param) override {
        banner_shown.push_back(param);
        banner_shown_frames.push_back(service_test::CurrentFrame());
    }
    void RegisterBannerListener(engine::Ref<IBannerAdListener> callback) override {
        banner_listener = callback;
    }
};

}  // namespace ads_test
