/*
 * Each SDK call becomes one JSON object that is appended to the file member straight away. No
 * state is kept between calls, so the order of lines is the order of calls, and an event sent
 * before Initialize is recorded like any other. Enumerations pass through text tables first, which
 * keeps their numeric values out of the file.
 */
#include "services/RecordingGameServiceAnalyticsSdk.h"

#include <string>

namespace {

// The SDK's own texts for its enumerations.

constexpr engine::EnumEntry kStatusTexts[] = {{EGameServiceProgressionStatus::Start, "start"},
                                              {EGameServiceProgressionStatus::Complete, "complete"},
                                              {EGameServiceProgressionStatus::Fail, "fail"}};
// Ties the table to the enumeration at compile time: a new status needs its text here before the
// code builds.
static_assert(engine::NamesEveryValue<EGameServiceProgressionStatus>(kStatusTexts));

constexpr engine::EnumEntry kActionTexts[] = {
    {EGameServiceAdAction::Request, "request"},
    {EGameServiceAdAction::Show, "show"},
    {EGameServiceAdAction::Clicked, "clicked"},
    {EGameServiceAdAction::FailedShow, "failed_show"},
    {EGameServiceAdAction::RewardReceived, "reward_received"}};
static_assert(engine::NamesEveryValue<EGameServiceAdAction>(kActionTexts));

constexpr engine::EnumEntry kAdTypeTexts[] = {{EGameServiceAdType::Undefined, "undefined"},
                                              {EGameServiceAdType::RewardedVideo, "rewarded_video"},
                                              {EGameServiceAdType::Interstitial, "interstitial"},
                                              {EGameServiceAdType::Banner, "banner"}};
// "undefined" is a regular entry in this table, unlike in the two above, where it occurs only as
// the fallback.
static_assert(engine::NamesEveryValue<EGameServiceAdType>(kAdTypeTexts));

}  // namespace

void CRecordingGameServiceAnalyticsSdk::Initialize() {
    // The JSON library reads a braced list as an object when every element is a pair starting with
    // a string; the outer braces are therefore needed even for one member.
    file_.Append({{"call", "initialize"}});
}

void CRecordingGameServiceAnalyticsSdk::AddProgressionEvent(EGameServiceProgressionStatus status,
                                                            const std::string& progression1,
                                                            const std::string& progression2,
                                                            const std::string& progression3,
                                                            int score) {
    // The three level names do not form such pairs, so their braces give an array. All three are
    // written even when empty, which keeps each name at a fixed position. A status outside the
    // table is recorded as "undefined".
    file_.Append({{"call", "progression"},
                  {"status", std::string(engine::EnumName(kStatusTexts, status, "undefined"))},
                  {"levels", {progression1, progression2, progression3}},
                  {"score", score}});
}

void CRecordingGameServiceAnalyticsSdk::AddDesignEvent(const std::string& event_id) {
    // Leaves the value out entirely, so a reader can tell an event without a value from one whose
    // value is 0.
    file_.Append({{"call", "design"}, {"event_id", event_id}});
}

void CRecordingGameServiceAnalyticsSdk::AddDesignEvent(const std::string& event_id, float value) {
    // Number does the conversion because the JSON library stores floating-point values as double:
    // 0.1f passed directly would be written as 0.10000000149011612.
    file_.Append(
        {{"call", "design"}, {"event_id", event_id}, {"value", CJsonLinesFile::Number(value)}});
}

void CRecordingGameServiceAnalyticsSdk::AddAdEvent(EGameServiceAdAction action,
                                                   EGameServiceAdType ad_type,
                                                   const std::string& ad_sdk_name,
                                                   const std::string& placement) {
    // For the action, "undefined" can only mean a value outside the table; for the ad type it may
    // also be the enumerator Undefined, and the line does not distinguish the two.
    file_.Append({{"call", "ad"},
                  {"action", std::string(engine::EnumName(kActionTexts, action, "undefined"))},
                  {"ad_type", std::string(engine::EnumName(kAdTypeTexts, ad_type, "undefined"))},
                  {"ad_sdk", ad_sdk_name},
                  {"placement", placement}});
}

void CRecordingGameServiceAnalyticsSdk::SetCustomDimension(int slot, const std::string& value) {
    // The slot is written as given, with no range check, and setting the same slot again adds a
    // line instead of replacing the earlier one.
    file_.Append({{"call", "custom_dimension"}, {"slot", slot}, {"value", value}});
}
