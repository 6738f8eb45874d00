#pragma once
// The game-analytics SDK stand-in: sends nothing and appends every call, one JSON object per
// line, to `analytics/game_service.jsonl` in the persistent-data folder. Lines, by "call":
//
//     {"call":"initialize"}
//     {"call":"progression","status":"start","levels":["world01","level7","reallevel9"],"score":0}
//     {"call":"design","event_id":"levelrestarted:level_7:reallevel_9","value":12.5}
//     {"call":"design","event_id":"applaunched:level_1:reallevel_1"}
//     {"call":"ad","action":"show","ad_type":"interstitial","ad_sdk":"...","placement":"..."}
//     {"call":"custom_dimension","slot":1,"value":"big_pompon_b"}
//
// "status" is "start", "complete" or "fail"; "action" is "request", "show", "clicked",
// "failed_show" or "reward_received"; "ad_type" is "undefined", "rewarded_video",
// "interstitial" or "banner". A design event sent without a value has no "value" member;
// values are numbers in their shortest exact form (null for a value that is not a number).
// A line is complete on disk when the call returns; the file is only ever appended to.

#include "services/IGameServiceAnalyticsSdk.h"
#include "services/JsonLinesFile.h"

class CRecordingGameServiceAnalyticsSdk : public IGameServiceAnalyticsSdk {
public:
    /// The recorded file, under the persistent-data folder.
    static constexpr const char* kRelativePath = "analytics/game_service.jsonl";

    void Initialize() override;
    void AddProgressionEvent(EGameServiceProgressionStatus status, const std::string& progression1,
                             const std::string& progression2, const std::string& progression3,
                             int score) override;
    void AddDesignEvent(const std::string& event_id) override;
    void AddDesignEvent(const std::string& event_id, float value) override;
    void AddAdEvent(EGameServiceAdAction action, EGameServiceAdType ad_type,
                    const std::string& ad_sdk_name, const std::string& placement) override;
    void SetCustomDimension(int slot, const std::string& value) override;

private:
    CJsonLinesFile file_{kRelativePath};
};
