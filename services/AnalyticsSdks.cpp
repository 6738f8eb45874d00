/*
 * Holds the four analytics SDK objects of the process in one shared structure. The getters hand
 * out references into its slots, the setters swap one slot through `Replace`, and `Reset` swaps
 * them all. No path leaves a slot empty, which is why the getters dereference without a check.
 */
#include "services/AnalyticsSdks.h"

#include <utility>

#include "services/RecordingAttributionSdk.h"
#include "services/RecordingEngineAnalyticsSdk.h"
#include "services/RecordingGameServiceAnalyticsSdk.h"
#include "services/RecordingSocialAppEventsSdk.h"

namespace {

struct Sdks {
    std::unique_ptr<IGameServiceAnalyticsSdk> game_service =
        std::make_unique<CRecordingGameServiceAnalyticsSdk>();
    std::unique_ptr<ISocialAppEventsSdk> social = std::make_unique<CRecordingSocialAppEventsSdk>();
    std::unique_ptr<IAttributionSdk> attribution = std::make_unique<CRecordingAttributionSdk>();
    std::unique_ptr<IEngineAnalyticsSdk> engine_service =
        std::make_unique<CRecordingEngineAnalyticsSdk>();
};

// Built on the first call, so static initialisers elsewhere can already use it.
Sdks& Current() {
    static Sdks sdks;
    return sdks;
}

// `I` is deduced from the slot, but the caller must name `Recording`, the type built when `sdk` is
// null.
template <class Recording, class I>
void Replace(std::unique_ptr<I>& slot, std::unique_ptr<I> sdk) {
    slot = sdk ? std::move(sdk) : std::make_unique<Recording>();
}

}  // namespace

IGameServiceAnalyticsSdk& CAnalyticsSdks::GameService() {
    return *Current().game_service;
}

ISocialAppEventsSdk& CAnalyticsSdks::Social() {
    return *Current().social;
}

IAttributionSdk& CAnalyticsSdks::Attribution() {
    return *Current().attribution;
}

IEngineAnalyticsSdk& CAnalyticsSdks::EngineService() {
    return *Current().engine_service;
}

void CAnalyticsSdks::SetGameService(std::unique_ptr<IGameServiceAnalyticsSdk> sdk) {
    Replace<CRecordingGameServiceAnalyticsSdk>(Current().game_service, std::move(sdk));
}

void CAnalyticsSdks::SetSocial(std::unique_ptr<ISocialAppEventsSdk> sdk) {
    Replace<CRecordingSocialAppEventsSdk>(Current().social, std::move(sdk));
}

void CAnalyticsSdks::SetAttribution(std::unique_ptr<IAttributionSdk> sdk) {
    Replace<CRecordingAttributionSdk>(Current().attribution, std::move(sdk));
}

void CAnalyticsSdks::SetEngineService(std::unique_ptr<IEngineAnalyticsSdk> sdk) {
    Replace<CRecordingEngineAnalyticsSdk>(Current().engine_service, std::move(sdk));
}

void CAnalyticsSdks::Reset() {
    Current() = Sdks();
}
