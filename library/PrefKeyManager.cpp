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
    if (store == nullptr || !store->HasKey(key)) {
        val = 0;
        return false;
    }
    val = store->GetInt(key, 0);
    return true;
}

bool CPrefKeyManager::GetKeyVal(std::string_view key, float& val) {
    engine::PrefStore* store = Store(key);
    if (store == nullptr || !store->HasKey(key)) {
        val = 0.0F;
        return false;
    }
    val = store->GetFloat(key, 0.0F);
    return true;
}

bool CPrefKeyManager::GetKeyVal(std::string_view key, std::string& val) {
    engine::PrefStore* store = Store(key);
    if (store == nullptr || !store->HasKey(key)) {
        val.clear();
        return false;
    }
    val = store->GetString(key, "");
    return true;
}
