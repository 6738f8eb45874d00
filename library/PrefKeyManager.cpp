/*
 * Each static call looks up the running application's store afresh through Store, so no store
 * pointer is kept between calls. Setters succeed only when there is a store and it accepts the
 * write. Getters pass the store's typed read result through FromRead, which turns it into a found
 * flag and fills in the default value.
 */
#include "library/PrefKeyManager.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

namespace {

// The store of the running application; null (and an error) when none runs, so that a call
// made outside a run fails softly instead of reaching a missing store.
engine::PrefStore* Store(std::string_view key) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        engine::Log::Error("CPrefKeyManager: no application is running, key '" + std::string(key) +
                           "' is not available");
        return nullptr;
    }
    return &runtime->Prefs();
}

// `val` from a typed read: the value, or `absent` for another type, or false for a missing or
// unreadable value.
template <typename T>
bool FromRead(engine::PrefRead read, T& val, const T& absent) {
    // Only Missing and Unreadable leave the switch to reach the shared default below and return
    // false. An int read of a key that holds a string gives 0 and true, which a caller cannot tell
    // from a stored 0.
    switch (read) {
        case engine::PrefRead::Read:
            return true;
        case engine::PrefRead::OtherType:
            val = absent;
            return true;
        case engine::PrefRead::Missing:
        case engine::PrefRead::Unreadable:
            break;
    }
    val = absent;
    return false;
}

}  // namespace

bool CPrefKeyManager::SetKeyVal(std::string_view key, int val) {
    engine::PrefStore* store = Store(key);
    return store != nullptr && store->SetInt(key, val);
}

bool CPrefKeyManager::SetKeyVal(std::string_view key, float val) {
    engine::PrefStore* store = Store(key);
    return store != nullptr && store->SetFloat(key, val);
}

bool CPrefKeyManager::SetKeyVal(std::string_view key, std::string_view val) {
    engine::PrefStore* store = Store(key);
    return store != nullptr && store->SetString(key, val);
}

bool CPrefKeyManager::GetKeyVal(std::string_view key, int& val) {
    engine::PrefStore* store = Store(key);
    // Without a store the read counts as Missing, so val is still overwritten with 0 and ReadInt
    // is not called on null.
    return FromRead(store == nullptr ? engine::PrefRead::Missing : store->ReadInt(key, val), val,
                    0);
}

bool CPrefKeyManager::GetKeyVal(std::string_view key, float& val) {
    engine::PrefStore* store = Store(key);
    return FromRead(store == nullptr ? engine::PrefRead::Missing : store->ReadFloat(key, val), val,
                    0.0F);
}

bool CPrefKeyManager::GetKeyVal(std::string_view key, std::string& val) {
    engine::PrefStore* store = Store(key);
    return FromRead(store == nullptr ? engine::PrefRead::Missing : store->ReadString(key, val), val,
                    std::string());
}

bool CPrefKeyManager::GetCountKeyVal(std::string_view key, int& val, int max) {
    if (!GetKeyVal(key, val)) {
        return false;
    }
    if (val >= 0 && val <= max) {
        return true;
    }
    // The store is not null here, because GetKeyVal returns true only after reading from it. With
    // max 99, a stored 120 is kept aside, val becomes 0 and the result is false.
    Store(key)->KeepAside(key, "the count " + std::to_string(val) + " is outside 0 to " +
                                   std::to_string(max) + "; 0 is used");
    val = 0;
    return false;
}

bool CPrefKeyManager::HasKey(std::string_view key) {
    engine::PrefStore* store = Store(key);
    return store != nullptr && store->HasKey(key);
}

CPrefKeyManager::Batch::Batch(std::string_view what) {
    // Without a runtime batch_ stays empty, which makes Commit return false.
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        batch_.emplace(runtime->Prefs(), what);
    }
}

bool CPrefKeyManager::Batch::Commit() {
    return batch_.has_value() && batch_->Commit();
}
