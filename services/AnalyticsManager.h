#pragma once
// The analytics hub: every analytics event is a call on it, forwarded to the back-ends
// configured on it. Callers skip analytics when `AnalyticsManagerInstance` reads none.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CAnalyticsManager : public engine::Component {
    POMPON_COMPONENT(CAnalyticsManager)
public:
    /// The hub; set on creation (a later hub replaces an earlier one); none once destroyed.
    static inline engine::Ref<CAnalyticsManager> AnalyticsManagerInstance;

    /// A level was failed for reason `fail_reason` (a game-defined code), `fail_time_sec`
    /// seconds after its start.
    virtual void LogFailReason(int fail_reason, float fail_time_sec);

protected:
    /// Becomes `AnalyticsManagerInstance`.
    void OnCreated() override;
};
