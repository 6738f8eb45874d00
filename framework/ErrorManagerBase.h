#pragma once
// Collects the reasons for which levels were failed and hands them to analytics when a level
// ends in failure. Lives across scene loads; the first one created is `Instance`.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/LevelFailReason.h"

class CErrorManagerBase : public engine::Component {
    SCENE_COMPONENT(CErrorManagerBase)
public:
    /// The first error manager created (a later one does not replace it while it lives); none
    /// once it is destroyed.
    static inline engine::Ref<CErrorManagerBase> Instance;

    /// Most records kept: adding one to a full list drops the oldest.
    int MaxLevelFailReasonCount = 10;
    /// Recorded reasons, oldest first.
    std::vector<CLevelFailReason> FailReasons;

    /// Scene settings: `MaxLevelFailReasonCount`.
    static void Bind(auto& b) {
        b.Field("MaxLevelFailReasonCount", &CErrorManagerBase::MaxLevelFailReasonCount);
    }

    /// Appends a reason with its code and its time in seconds since the level start.
    virtual void AddLevelFailReason(int reason_code, float time_sec);
    /// The same, timed with the real seconds since the application started.
    virtual void AddLevelFailReason(int reason_code);
    /// Empties the list.
    virtual void ResetLevelFailReasonList();
    /// Hands every record, oldest first, to the analytics hub's `LogFailReason` when the hub
    /// exists; then empties the list in any case.
    virtual void SendFailReasonsToAnalyticsAndResetFailReasonList();
    /// Does nothing.
    virtual void AddGenericError(int error_code);

protected:
    /// Becomes `Instance` unless one lives; keeps its object across scene loads.
    void OnCreated() override;
};
