#include "services/RecordingGameServiceAnalyticsSdk.h"

namespace {

const char* StatusText(EGameServiceProgressionStatus status) {
    switch (status) {
        case EGameServiceProgressionStatus::Start:
            return "start";
        case EGameServiceProgressionStatus::Complete:
            return "complete";
        case EGameServiceProgressionStatus::Fail:
            return "fail";
    }
    return "undefined";
}

const char* ActionText(EGameServiceAdAction action) {
    switch (action) {
        case EGameServiceAdAction::Request:
            return "request";
        case EGameServiceAdAction::Show:
            return "show";
        case EGameServiceAdAction::Clicked:
            return "clicked";
        case EGameServiceAdAction::FailedShow:
            return "failed_show";
        case EGameServiceAdAction::RewardReceived:
            return "reward_received";
    }
    return "undefined";
}

const char* AdTypeText(EGameServiceAdType type) {
    switch (type) {
        case EGameServiceAdType::Undefined:
            return "undefined";
        case EGameServiceAdType::RewardedVideo:
            return "rewarded_video";
        case EGameServiceAdType::Interstitial:
            return "interstitial";
        case EGameServiceAdType::Banner:
            return "banner";
    }
    return "undefined";
}

}  // namespace

void CRecordingGameServiceAnalyticsSdk::Initialize() {
    file_.Append({{"call", "initialize"}});
}

void CRecordingGameServiceAnalyticsSdk::AddProgressionEvent(EGameServiceProgressionStatus status,
                                                            const std::string& progression1,
                                                            const std::string& progression2,
                                                            const std::string& progression3,
                                                            int score) {
    file_.Append({{"call", "progression"},
                  {"status", StatusText(status)},
                  {"levels", {progression1, progression2, progression3}},
                  {"score", score}});
}

void CRecordingGameServiceAnalyticsSdk::AddDesignEvent(const std::string& event_id) {
    file_.Append({{"call", "design"}, {"event_id", event_id}});
}

void CRecordingGameServiceAnalyticsSdk::AddDesignEvent(const std::string& event_id, float value) {
    file_.Append(
        {{"call", "design"}, {"event_id", event_id}, {"value", CJsonLinesFile::Number(value)}});
}

void CRecordingGameServiceAnalyticsSdk::AddAdEvent(EGameServiceAdAction action,
                                                   EGameServiceAdType ad_type,
                                                   const std::string& ad_sdk_name,
                                                   const std::string& placement) {
    file_.Append({{"call", "ad"},
                  {"action", ActionText(action)},
                  {"ad_type", AdTypeText(ad_type)},
                  {"ad_sdk", ad_sdk_name},
                  {"placement", placement}});
}

void CRecordingGameServiceAnalyticsSdk::SetCustomDimension(int slot, const std::string& value) {
    file_.Append({{"call", "custom_dimension"}, {"slot", slot}, {"value", value}});
}
