#pragma once
// The player's coin balance, kept in the preference store, and the first-launch defaults.
//
// On creation the component publishes itself in `Instance`, applies `ForceReset`, and either
// sets up a first launch (no "IsInit" stored: "IsInit" = 1, "VibrationOff" = 0, "AdsOff" = 0,
// balance = `InitialCoinValue`) or reads the stored balance. Every change of the balance is
// written at once.
//
// Coins are earned whatever ends their flight to the coin counter. A flying reward promises its
// coins (`PromiseCoins`: `PendingCoins`, stored under "PendingCoins" with the balance) and its
// arrival moves them onto the balance (`ReceivePromisedCoins`); coins still on their way when
// the scene goes (a scene load, a restart that reloads, quitting) are credited then, and coins
// a killed run left promised are credited at the next creation. Balance and promised coins are
// always written together, in one transaction, so that a coin is never lost or counted twice.
// Amounts are held at the 32-bit limit; negative amounts are refused.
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
    SCENE_COMPONENT(CUserPersistentData)
public:
    /// Preference-store keys (ints). Absent "IsInit" means a first launch.
    static constexpr std::string_view kIsInitKey = "IsInit";
    /// The stored coin balance.
    static constexpr std::string_view kTotalCoinsKey = "TotalCoins";
    /// 1: vibration off. Written 0 at a first launch.
    static constexpr std::string_view kVibrationOffKey = "VibrationOff";
    /// 1: adverts off. Written 0 at a first launch.
    static constexpr std::string_view kAdsOffKey = "AdsOff";
    /// Coins promised by flying rewards that had not arrived when they were last written.
    static constexpr std::string_view kPendingCoinsKey = "PendingCoins";

    /// The live component; none before the first is created and after it is destroyed.
    static inline engine::Ref<CUserPersistentData> Instance;

    /// The player's coin balance (read from the store on creation).
    int TotalCoins = 0;
    /// Coins on their way to the counter (promised, not yet arrived); part of what the player
    /// owns, credited to `TotalCoins` on arrival or when the component goes.
    int PendingCoins = 0;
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
    /// or reads the stored balance, crediting the coins a killed run left on their way. A stored
    /// balance that cannot be read or is negative is reported and kept aside by the store, and
    /// the balance starts at 0; an unreadable "IsInit" counts as written (no first launch).
    void OnCreated() override;
    /// Credits the coins still on their way (their flights go with the scene) and writes the
    /// balance if it was not written yet.
    void OnDestroyed() override;

public:
    /// Writes `TotalCoins` to "TotalCoins" and `PendingCoins` to "PendingCoins", in one
    /// transaction (joining an open batch). A write that fails (the store locked past its wait)
    /// is reported and made again by the next save, at the latest when the component goes.
    virtual void Save();
    /// Writes 0 to "TotalCoins", "PendingCoins" and "IsInit": the next run is a first launch.
    /// `TotalCoins` keeps its value for this run.
    virtual void Reset();
    /// `TotalCoins` += `val` (held at the 32-bit limit), then `Save`. A negative `val` is
    /// refused with a warning: coins are taken with `SpendCoins`.
    virtual void AddCoins(int val);
    /// With `TotalCoins` < `val`: false and nothing changes. Otherwise subtracts `val`, saves
    /// and returns true. A negative `val` is refused (false, a warning).
    virtual bool SpendCoins(int val);
    /// A flying reward of `val` coins has set off: `PendingCoins` += `val`, saved. False (and a
    /// warning) for a negative `val`, which is not promised.
    bool PromiseCoins(int val);
    /// The flying reward of `val` promised coins has arrived: `TotalCoins` += `val`,
    /// `PendingCoins` -= `val` (not below 0), saved together. A negative `val` is refused.
    void ReceivePromisedCoins(int val);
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

private:
    // Moves `PendingCoins` onto the balance.
    void CreditPendingCoins();
    // True (after a warning naming the amount and `what`) when `val` is negative.
    static bool RefusedNegative(int val, const char* what);

    // The last save failed: the next chance to write makes it good.
    bool unsaved_ = false;
};
