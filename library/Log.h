#pragma once
// Information texts to the debug log, with a switch of its own.

#include <string_view>

class CLog {
public:
    /// The one instance, created on first use.
    static CLog& GetInstance();
    bool LogEn = true;
    void SetLogEn(bool val) { LogEn = val; }
    /// Writes the text to the debug log while `LogEn` is true.
    void Log(std::string_view val) const;

private:
    CLog() = default;
};
