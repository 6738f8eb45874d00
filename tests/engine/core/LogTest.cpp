#include <gtest/gtest.h>

#include "engine/core/Log.h"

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

}  // namespace
