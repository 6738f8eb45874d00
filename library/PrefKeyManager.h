#pragma once
// Typed access to the preference store of the running application. Missing keys are never an
// error: every reader has a default.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

class CPrefKeyManager {
public:
    /// Stores `val` under `key` as an int, replacing a value of any type. False (and an error in
    /// the debug log) when the write failed or no application is running.
    static bool SetKeyVal(std::string_view key, int val);
    /// Stores `val` under `key` as a float. As the int overload; NaN is refused.
    static bool SetKeyVal(std::string_view key, float val);
    /// Stores `val` under `key` as a string (any bytes). As the int overload.
    static bool SetKeyVal(std::string_view key, std::string_view val);

    /// When `key` exists: `val` = its int value and true. A key holding a float or a string
    /// exists but has no int value: `val` = 0 and true. A value that cannot be read at all (the
    /// store reports it and keeps it aside) counts as absent, so that the reader's default
    /// applies. Otherwise `val` = 0 and false.
    static bool GetKeyVal(std::string_view key, int& val);
    /// As the int overload, with 0.0 for a missing key or a value of another type.
    static bool GetKeyVal(std::string_view key, float& val);
    /// As the int overload, with the empty string for a missing key or a value of another type.
    static bool GetKeyVal(std::string_view key, std::string& val);

    /// As the int overload, for a count or an amount, which is never negative and never above
    /// `max`: a stored value outside [0, `max`] is reported, kept aside by the store
    /// (`engine::PrefStore::KeepAside`) and counts as absent (`val` = 0, false).
    static bool GetCountKeyVal(std::string_view key, int& val,
                               int max = std::numeric_limits<int>::max());

    /// True when `key` holds a value of any type, readable or not.
    static bool HasKey(std::string_view key);

    /// The writes of its lifetime made as one transaction of the running application's store
    /// (`engine::PrefStore::Batch`): the store holds all of them or none. Without a running
    /// application it does nothing.
    class Batch {
    public:
        /// `what` names the writes in the report of a failure ("the progress at the level end").
        explicit Batch(std::string_view what);
        /// True when every write of the batch reached the store (see
        /// `engine::PrefStore::Batch::Commit`); false without a running application.
        bool Commit();

    private:
        std::optional<engine::PrefStore::Batch> batch_;
    };
};
