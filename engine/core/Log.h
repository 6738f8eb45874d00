#pragma once
/// The debug log: messages, warnings and errors with fixed texts.
///
/// Every entry is "issued": it reaches every live `LogCapture` and the process's standard error.
/// `SetWriting(false)` (the object pool's switch) stops writing plain messages for the rest of
/// the run, or until it is switched back on; warnings and errors are always written, so that a
/// broken file or a failed load is never reported nowhere. Every entry is still issued and
/// captured, so tests see them all. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

/// One issued entry.
struct LogEntry {
    LogLevel level = LogLevel::Message;
    std::string text;
};

class Log {
public:
    /// Issues a plain message.
    static void Message(std::string_view text);
    /// Issues a warning.
    static void Warning(std::string_view text);
    /// Issues an error.
    static void Error(std::string_view text);
    /// Issues an entry of the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Turns writing plain messages to standard error on or off; warnings and errors are written
    /// either way. Capturing is not affected.
    static void SetWriting(bool writing);
    /// True while plain messages are written to standard error (the default).
    static bool IsWriting();
};

/// Records every entry issued while it is alive (RAII). Captures may nest; each sees every entry.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Entries in issue order. Valid until `Clear` or destruction.
    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// True if an entry of `level` has exactly the text `text`.
    bool Has(LogLevel level, std::string_view text) const;
    /// True if any entry's text contains `part`.
    bool Contains(std::string_view part) const;
    /// Number of entries of `level`.
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
