/*
 * Each coin operation changes the counters in memory and then calls Save, which writes both in one
 * batch and remembers a failure in unsaved_. OnCreated loads or seeds the counters, and
 * OnDestroyed settles promised coins or retries a failed write. The test keys use the same
 * methods, except the full delete, which acts on the store directly and leaves the counters alone.
 */
#include "framework/UserPersistentData.h"

#include <algorithm>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "library/PrefKeyManager.h"
#include "library/SaturatingInt.h"

namespace {

// Shortest time between two resets by the R + T keys, in game seconds.
constexpr float kKeyResetGuardSec = 5.0F;
constexpr int kCoinsPerKeyPress = 10000;

}  // namespace

void CUserPersistentData::UpdateObserver(CObserverArgs& /*obj*/) {}

void CUserPersistentData::OnCreated() {
    Instance = this;
    Timer = CTickTock();

    // Runs before IsInit is read, so the 0 that Reset stores sends this same creation down the
    // first-launch path.
    if (ForceReset) {
        Reset();
        ForceReset = false;
    }

    int is_init = 0;
    // An "IsInit" that cannot be read was written by an earlier launch: a first launch would
    // overwrite a balance that may well be fine.
    IsFirstTimeLaunch = CPrefKeyManager::GetKeyVal(kIsInitKey, is_init)
                            ? is_init == 0
                            : !CPrefKeyManager::HasKey(kIsInitKey);
    if (IsFirstTimeLaunch) {
        // Together: an "IsInit" stored without the first balance would start the next run at 0.
        CPrefKeyManager::Batch batch("the first launch");
        CPrefKeyManager::SetKeyVal(kIsInitKey, 1);
        CPrefKeyManager::SetKeyVal(kVibrationOffKey, 0);
        CPrefKeyManager::SetKeyVal(kAdsOffKey, 0);
        TotalCoins = InitialCoinValue;
        PendingCoins = 0;
        Save();
        batch.Commit();
        return;
    }
    CPrefKeyManager::GetCountKeyVal(kTotalCoinsKey, TotalCoins);
    CPrefKeyManager::GetCountKeyVal(kPendingCoinsKey, PendingCoins);
    if (PendingCoins > 0) {
        // Left by a run that stopped while coins were flying: they were earned.
        engine::Log::Message("CUserPersistentData: " + std::to_string(PendingCoins) +
                             " coins still on their way when the game last stopped are credited");
        CreditPendingCoins();
    }
}

void CUserPersistentData::OnDestroyed() {
    if (PendingCoins > 0) {
        CreditPendingCoins();
    } else if (unsaved_) {
        Save();
    }
}

void CUserPersistentData::Save() {
    CPrefKeyManager::Batch batch("the coin balance");
    CPrefKeyManager::SetKeyVal(kTotalCoinsKey, TotalCoins);
    CPrefKeyManager::SetKeyVal(kPendingCoinsKey, PendingCoins);
    // Overwritten by every save, so one success clears an earlier failure; current totals are
    // written, not differences, so nothing has to be replayed.
    unsaved_ = !batch.Commit();
}

// Touches only the store, not the counters. A later Save in this run can store the balance again,
// but IsInit stays 0, so the next launch still starts from InitialCoinValue.
void CUserPersistentData::Reset() {
    CPrefKeyManager::Batch batch("the reset of the coin balance");
    CPrefKeyManager::SetKeyVal(kTotalCoinsKey, 0);
    CPrefKeyManager::SetKeyVal(kPendingCoinsKey, 0);
    CPrefKeyManager::SetKeyVal(kIsInitKey, 0);
    batch.Commit();
}

bool CUserPersistentData::RefusedNegative(int val, const char* what) {
    if (val >= 0) {
        return false;
    }
    engine::Log::Warning(std::string("CUserPersistentData: ") + what + " of " +
                         std::to_string(val) + " coins is refused: amounts are not negative");
    return true;
}

void CUserPersistentData::AddCoins(int val) {
    if (RefusedNegative(val, "a reward")) {
        return;
    }
    // Saturates instead of overflowing: 2147483000 plus 1000 gives 2147483647.
    TotalCoins = CSaturatingInt::Add(TotalCoins, val);
    Save();
}

bool CUserPersistentData::SpendCoins(int val) {
    // The sign test is needed because a negative amount would pass the balance test and the
    // subtraction would then add coins.
    if (RefusedNegative(val, "a spending") || TotalCoins < val) {
        return false;
    }
    TotalCoins -= val;
    Save();
    return true;
}

bool CUserPersistentData::PromiseCoins(int val) {
    if (RefusedNegative(val, "a flying reward")) {
        return false;
    }
    PendingCoins = CSaturatingInt::Add(PendingCoins, val);
    Save();
    return true;
}

void CUserPersistentData::ReceivePromisedCoins(int val) {
    if (RefusedNegative(val, "an arriving reward")) {
        return;
    }
    TotalCoins = CSaturatingInt::Add(TotalCoins, val);
    // An arrival larger than the pending amount is still credited in full: with 20 pending, 50
    // arriving adds 50 to the balance and leaves 0 pending.
    PendingCoins = std::max(0, PendingCoins - val);
    Save();
}

void CUserPersistentData::CreditPendingCoins() {
    TotalCoins = CSaturatingInt::Add(TotalCoins, PendingCoins);
    // Cleared before the save, so the same coins are not stored in both places: a balance of 120
    // with 30 pending is written as 150 and 0.
    PendingCoins = 0;
    Save();
}

void CUserPersistentData::OnFrame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    const engine::Input& in = runtime->GetInput();
    using engine::Key;

    // Both keys count for as long as they are held, so the timer is what stops a long press from
    // resetting on every frame. It also runs from creation, which blocks the first five seconds.
    if (in.KeyHeld(Key::R) && in.KeyHeld(Key::T) && Timer.Tock() > kKeyResetGuardSec) {
        Reset();
        Timer.Tick();
        engine::Log::Error("Persistent Data Reset with R & T Key press by user");
    }
    if (in.KeyHeld(Key::LeftShift) && in.KeyWentDown(Key::C)) {
        AddCoins(kCoinsPerKeyPress);
    }
    if (in.KeyHeld(Key::LeftShift) && in.KeyHeld(Key::RightShift) && in.KeyWentDown(Key::R)) {
        SpendCoins(TotalCoins);
    }
    if (in.KeyHeld(Key::LeftCommand) && in.KeyHeld(Key::LeftShift) && in.KeyWentDown(Key::D)) {
        runtime->Prefs().DeleteAll();
        engine::Log::Message("-------- All Keys Deleted-------");
    }
}
