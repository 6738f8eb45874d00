/*
 * Forwards texts to the engine log through one shared, switchable instance.
 */
#include "library/Log.h"

#include "engine/core/Log.h"

CLog& CLog::GetInstance() {
    static CLog instance;
    return instance;
}

void CLog::Log(std::string_view val) const {
    if (LogEn) {
        engine::Log::Message(val);
    }
}
