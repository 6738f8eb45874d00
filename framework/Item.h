#pragma once
// A pickable item.

#include "engine/scene/Component.h"

class CItem : public engine::Component {
    SCENE_COMPONENT(CItem)
public:
    /// Seconds it takes to capture the item.
    float CaptureTimeSec = 0.0F;
    /// Least damage the item takes, percent.
    float MinDamagePercent = 0.0F;

    static void Bind(auto& b) {
        b.Field("CaptureTimeSec", &CItem::CaptureTimeSec)
            .Field("MinDamagePercent", &CItem::MinDamagePercent);
    }

    /// Height of the item in metres (stacks use half of it per item). 0.2 here.
    virtual float GetHeight() const;
};
