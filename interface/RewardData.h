#pragma once
// The payload of a flying reward or bonus text: how many coins it carries.

#include <cstdint>

#include "engine/scene/Component.h"

/// Added to each flying reward or bonus text when it is made; read when the text arrives.
class CRewardData : public engine::Component {
    SCENE_COMPONENT(CRewardData)
public:
    /// Coins the text carries (credited on arrival for reward texts, never for bonus texts).
    std::int32_t Reward = 0;
    /// The coins were promised to the persistent user data when the flight set off
    /// (`CUserPersistentData::PromiseCoins`), so the arrival moves them onto the balance.
    bool Promised = false;

    static void Bind(auto& b) { b.Field("Reward", &CRewardData::Reward); }
};
