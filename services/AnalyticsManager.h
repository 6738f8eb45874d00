#pragma once
// The analytics hub: every analytics event is a call on it, forwarded to the back-ends
// configured on it. Callers skip analytics when `AnalyticsManagerInstance` reads none.

#include <string>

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
    /// The application was launched (sent once per run, before the first level scene).
    virtual void LogAppLaunched();
    /// A special level named `special_level_name` (its scene name) is being loaded.
    virtual void LogSpecialLevelStart(const std::string& special_level_name);

protected:
    /// Becomes `AnalyticsManagerInstance`.
    void OnCreated() override;
};
