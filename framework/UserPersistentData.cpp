#include "framework/UserPersistentData.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "library/PrefKeyManager.h"

namespace {

// Shortest time between two resets by the R + T keys, in game seconds.
constexpr float kKeyResetGuardSec = 5.0F;
constexpr int kCoinsPerKeyPress = 10000;

}  // namespace

void CUserPersistentData::UpdateObserver(CObserverArgs& /*obj*/) {}

void CUserPersistentData::OnCreated() {
    Instance = this;
    Timer = CTickTock();

    if (ForceReset) {
        Reset();
        ForceReset = false;
    }

    int is_init = 0;
    CPrefKeyManager::GetKeyVal(kIsInitKey, is_init);
    IsFirstTimeLaunch = is_init == 0;
    if (IsFirstTimeLaunch) {
        CPrefKeyManager::SetKeyVal(kIsInitKey, 1);
        CPrefKeyManager::SetKeyVal(kVibrationOffKey, 0);
        CPrefKeyManager::SetKeyVal(kAdsOffKey, 0);
        TotalCoins = InitialCoinValue;
        Save();
    } else {
        CPrefKeyManager::GetKeyVal(kTotalCoinsKey, TotalCoins);
    }
}

void CUserPersistentData::Save() {
    CPrefKeyManager::SetKeyVal(kTotalCoinsKey, TotalCoins);
}

void CUserPersistentData::Reset() {
    CPrefKeyManager::SetKeyVal(kTotalCoinsKey, 0);
    CPrefKeyManager::SetKeyVal(kIsInitKey, 0);
}

void CUserPersistentData::AddCoins(int val) {
    TotalCoins += val;
    Save();
}

bool CUserPersistentData::SpendCoins(int val) {
    if (TotalCoins < val) {
        return false;
    }
    TotalCoins -= val;
    Save();
    return true;
}

void CUserPersistentData::OnFrame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    const engine::Input& in = runtime->GetInput();
    using engine::Key;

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
