#pragma once
// Writes error texts to the debug log.

#include <string_view>

class CError {
public:
    /// The one instance, created on first use.
    static CError& GetInstance();
    /// Debug log "Error: " followed by the decimal code.
    void ReportError(int code);
    /// Debug log "Error: " followed by the text.
    void ReportError(std::string_view code);
    /// Passes the text to `CLog`.
    static void Log(std::string_view str);
    /// Writes the text as a debug error.
    static void LogError(std::string_view str);

private:
    CError() = default;
};
