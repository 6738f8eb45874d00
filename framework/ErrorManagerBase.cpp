/*
 * Keeps a bounded list of failure records, oldest first, until it is sent or cleared. Both
 * overloads for adding end in the same append, so the limit holds for either.
 */
#include "framework/ErrorManagerBase.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "library/Time.h"
#include "services/AnalyticsManager.h"

void CErrorManagerBase::OnCreated() {
    if (Instance.Get() == nullptr) {
        Instance = this;
    }
    Object().KeepAcrossSceneLoads();
}

void CErrorManagerBase::AddLevelFailReason(int reason_code, float time_sec) {
    // The size check alone would pass on an empty list when the limit is 0 or less, and erase
    // needs an element; the newest record is still kept then.
    if (!FailReasons.empty() && static_cast<int>(FailReasons.size()) >= MaxLevelFailReasonCount) {
        FailReasons.erase(FailReasons.begin());
    }
    FailReasons.emplace_back(reason_code, time_sec);
}

void CErrorManagerBase::AddLevelFailReason(int reason_code) {
    AddLevelFailReason(reason_code, CTime::GetInstance().GetTimeFromStartup());
}

void CErrorManagerBase::ResetLevelFailReasonList() {
    FailReasons.clear();
}

void CErrorManagerBase::SendFailReasonsToAnalyticsAndResetFailReasonList() {
    // Taken out first, so the list is empty afterwards whatever analytics does meanwhile.
    std::vector<CLevelFailReason> reasons;
    reasons.swap(FailReasons);
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        for (const CLevelFailReason& r : reasons) {
            analytics->LogFailReason(r.FailReason, r.FailTimeSec);
        }
    }
}

void CErrorManagerBase::AddGenericError(int /*error_code*/) {}
