#pragma once
// The player's coin balance, kept in the preference store, and the first-launch defaults.
//
// On creation the component publishes itself in `Instance`, applies `ForceReset`, and either
// sets up a first launch (no "IsInit" stored: "IsInit" = 1, "VibrationOff" = 0, "AdsOff" = 0,
// balance = `InitialCoinValue`) or reads the stored balance. Every change of the balance is
// written at once.
//
// Test keys, only while a keyboard is attached: R + T held (at most once per 5 s) resets the
// stored data; Left Shift + C adds 10000 coins; Left Shift + Right Shift + R spends the whole
// balance; Left Command + Left Shift + D deletes every key of the preference store.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "library/IObserver.h"
#include "library/TickTock.h"

class CUserPersistentData : public engine::Component, public IObserver {
    POMPON_COMPONENT(CUserPersistentData)
public:
    /// Preference-store keys (ints). Absent "IsInit" means a first launch.
    static constexpr std::string_view kIsInitKey = "IsInit";
    /// The stored coin balance.
    static constexpr std::string_view kTotalCoinsKey = "TotalCoins";
    /// 1: vibration off. Written 0 at a first launch.
    static constexpr std::string_view kVibrationOffKey = "VibrationOff";
    /// 1: adverts off. Written 0 at a first launch.
    static constexpr std::string_view kAdsOffKey = "AdsOff";

    /// The live component; none before the first is created and after it is destroyed.
    static inline engine::Ref<CUserPersistentData> Instance;

    /// The player's coin balance (read from the store on creation).
    int TotalCoins = 0;
    /// Per-scene setting: the balance given at a first launch.
    int InitialCoinValue = 0;
    /// Per-scene setting: reset the stored data once on creation (then cleared).
    bool ForceReset = false;
    /// True when this run found no "IsInit" (set on creation).
    bool IsFirstTimeLaunch = false;
    /// Game time since creation or since the last reset by the R + T keys.
    CTickTock Timer;

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("InitialCoinValue", &CUserPersistentData::InitialCoinValue)
            .Field("ForceReset", &CUserPersistentData::ForceReset);
    }

    /// Observer entry; nothing is published to this component that it acts on.
    void UpdateObserver(CObserverArgs& obj) override;

protected:
    /// Publishes `Instance`, starts `Timer`, applies `ForceReset`, then sets up a first launch
    /// or reads the stored balance.
    void OnCreated() override;

public:
    /// Writes `TotalCoins` to "TotalCoins".
    virtual void Save();
    /// Writes 0 to "TotalCoins" and to "IsInit": the next run is a first launch. `TotalCoins`
    /// keeps its value for this run.
    virtual void Reset();
    /// `TotalCoins` += `val` (negative values included), then `Save`.
    virtual void AddCoins(int val);
    /// With `TotalCoins` < `val`: false and nothing changes. Otherwise subtracts `val`, saves
    /// and returns true.
    virtual bool SpendCoins(int val);
    /// `TotalCoins`.
    virtual int GetTotalCoins() const { return TotalCoins; }

protected:
    /// The test keys.
    void OnFrame() override;

public:
    /// `InitialCoinValue`.
    int GetInitialCoinValue() const { return InitialCoinValue; }
    /// `IsFirstTimeLaunch`.
    bool GetIsFirstTimeLaunch() const { return IsFirstTimeLaunch; }
};
