/*
 * Forwards texts to two places: `Log` goes through `CLog`, while the other reporting methods write
 * straight to the engine's log.
 */
#include "library/Error.h"

#include <string>

#include "engine/core/Log.h"
#include "library/Log.h"

CError& CError::GetInstance() {
    // Initialised once, even if several threads make the first call together.
    static CError instance;
    return instance;
}

void CError::ReportError(int code) {
    engine::Log::Message("Error: " + std::to_string(code));
}

void CError::ReportError(std::string_view code) {
    std::string text = "Error: ";
    text += code;
    engine::Log::Message(text);
}

void CError::Log(std::string_view str) {
    CLog::GetInstance().Log(str);
}

void CError::LogError(std::string_view str) {
    engine::Log::Error(str);
}
