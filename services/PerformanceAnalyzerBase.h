#pragma once
// The frame-rate analyser: measures while the application allows it. This is the part other
// components use: the instance and the permission to measure.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CPerformanceAnalyzerBase : public engine::Component {
    POMPON_COMPONENT(CPerformanceAnalyzerBase)
public:
    /// The first analyser created; none once it is destroyed.
    static inline engine::Ref<CPerformanceAnalyzerBase> Instance;

    /// Measuring is allowed now.
    bool StartPerformanceMeasure = false;

    /// Allows or stops measuring.
    virtual void SetPerformanceAnalyzerStart(bool val) { StartPerformanceMeasure = val; }

protected:
    /// The first analyser becomes `Instance` and keeps its object across scene loads; a later
    /// one does nothing.
    void OnCreated() override;
};
