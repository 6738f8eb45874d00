/*
 * Checks that a log capture still records an error logged while writing is turned off.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(LogTest, CaptureSeesEntriesWhileWritingIsOff) {
    engine::LogCapture capture;
    engine::Log::SetWriting(false);
    engine::Log::Error("Null Object");
    engine::Log::SetWriting(true);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Null Object"));
}
