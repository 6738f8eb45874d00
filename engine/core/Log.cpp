/*
 * Passes each log entry first to the live captures, then to standard error. Message, Warning and
 * Error all go through Write, which walks a shared list that LogCapture's constructor and
 * destructor keep current. That list and the writing switch are process-wide and have no lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

bool g_writing = true;

// Built on first use, so a capture or log call during static initialisation finds a ready list.
// The pointers are not owned.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Message(std::string_view text) {
    Write(LogLevel::Message, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : Captures()) {
        capture->entries_.push_back(LogEntry{level, std::string(text)});
    }
    // The switch is for the debug chatter; what went wrong must always be seen.
    if (g_writing || level != LogLevel::Message) {
        // The precision bounds the read, as a string_view need not end in a NUL: size 4 of "disk
        // full" prints "disk".
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetWriting(bool writing) {
    g_writing = writing;
}
bool Log::IsWriting() {
    return g_writing;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Removes by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

// An empty part matches once any entry exists.
bool LogCapture::Contains(std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
