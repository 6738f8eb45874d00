#pragma once
// Typed access to the preference store of the running application. Missing keys are never an
// error: every reader has a default.

#include <string>
#include <string_view>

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
    /// exists but has no int value: `val` = 0 and true. Otherwise `val` = 0 and false.
    static bool GetKeyVal(std::string_view key, int& val);
    /// As the int overload, with 0.0 for a missing key or a value of another type.
    static bool GetKeyVal(std::string_view key, float& val);
    /// As the int overload, with the empty string for a missing key or a value of another type.
    static bool GetKeyVal(std::string_view key, std::string& val);
};
