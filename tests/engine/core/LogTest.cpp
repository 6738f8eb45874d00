/*
 * Checks how log captures and the global writing switch work together. A capture records what is
 * logged from its construction on, nested captures see the same entries, and the switch changes
 * only what reaches standard error. The switch is shared by the whole process, so each test turns
 * it back on before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/NativeOnly.h"

namespace {

TEST(LogTest, CapturesSeeEveryEntryAlsoWhileWritingIsOff) {
    engine::LogCapture outer;
    engine::Log::Message("first");
    {
        engine::LogCapture inner;
        engine::Log::SetWriting(false);
        engine::Log::Error("Null Object");
        engine::Log::Warning("careful");
        engine::Log::SetWriting(true);
        // The message "first" was logged before inner existed, so inner holds two entries while
        // outer has counted three.
        EXPECT_EQ(inner.Entries().size(), 2U);
        EXPECT_TRUE(inner.Has(engine::LogLevel::Error, "Null Object"));
        EXPECT_FALSE(inner.Has(engine::LogLevel::Message, "Null Object"));
        EXPECT_FALSE(inner.Contains("first"));
    }
    EXPECT_EQ(outer.Count(engine::LogLevel::Message), 1);
    EXPECT_EQ(outer.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(outer.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(engine::Log::IsWriting());
}

// The switch silences plain messages only: warnings and errors, from the engine and from the
// readers of broken files, must still be seen by whoever runs the game.
TEST(LogTest, WithWritingOffWarningsAndErrorsStillReachStandardError) {
    SKIP_WITHOUT_NATIVE_PROCESS("redirects standard error");
    engine::LogCapture capture;
    testing::internal::CaptureStderr();
    engine::Log::SetWriting(false);
    engine::Log::Message("a debug message");
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    engine::Log::SetWriting(true);
    engine::Log::Message("written again");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "warning: a warning\nerror: an error\nwritten again\n");
    // The debug message is absent from the written text but still captured, which makes four
    // entries.
    EXPECT_EQ(capture.Entries().size(), 4U);
}

}  // namespace
