#pragma once
// The analytics hub: every analytics event is a call on it, forwarded to the back-ends
// configured on it. Callers skip analytics when `AnalyticsManagerInstance` reads none.

#include <string>

#include "engine/core/Math.h"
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
    /// The player's coin balance `val` when moving on to the next level.
    virtual void LogIngameCurrency(int val);
    /// A touch went down / up in touch zone `zone` during play.
    virtual void LogGamePlayScreenTouchStart(int zone);
    virtual void LogGamePlayScreenTouchEnd(int zone);
    /// A touch went down / up in touch zone `zone` while the level waits behind the main menu.
    virtual void LogMainMenuScreenTouchStart(int zone);
    virtual void LogMainMenuScreenTouchEnd(int zone);
    /// The touch zone (from 1) that the screen position `mouse_pos` (pixels, y up) falls in.
    virtual int GetSceenTouchZone(const engine::Vec3& mouse_pos) const;

protected:
    /// Becomes `AnalyticsManagerInstance`.
    void OnCreated() override;
};
