// Error and information texts on the debug log, and the information log's switch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "library/Error.h"
#include "library/Log.h"

namespace {

// The reset sits in TearDown so that it also runs when an assertion ends a test early with the log
// still switched off.
struct ErrorLogTest : ::testing::Test {
    // The information log's switch is process-wide.
    void TearDown() override { CLog::GetInstance().SetLogEn(true); }
    engine::LogCapture log;
};

TEST_F(ErrorLogTest, EachOperationWritesItsText) {
    struct Case {
        // Wrapping each call in a std::function lets the int and text overloads of ReportError,
        // the static functions and the singleton calls share one table.
        std::function<void()> call;
        engine::LogLevel level;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[] { CError::GetInstance().ReportError(42); }, engine::LogLevel::Message, "Error: 42"},
        {[] { CError::GetInstance().ReportError(-7); }, engine::LogLevel::Message, "Error: -7"},
        {[] { CError::GetInstance().ReportError("disk full"); }, engine::LogLevel::Message,
         "Error: disk full"},
        {[] { CError::Log("level loaded"); }, engine::LogLevel::Message, "level loaded"},
        {[] { CError::LogError("clamp table empty"); }, engine::LogLevel::Error,
         "clamp table empty"},
        {[] { CLog::GetInstance().Log("hello"); }, engine::LogLevel::Message, "hello"},
    };
    for (const Case& c : cases) {
        // The capture lives for the whole test, so it is emptied before each case to make the
        // count below cover one call.
        log.Clear();
        c.call();
        // This must be an ASSERT, because the next lines read entry 0.
        ASSERT_EQ(log.Entries().size(), 1U) << c.text;
        EXPECT_EQ(log.Entries()[0].level, c.level) << c.text;
        EXPECT_EQ(log.Entries()[0].text, c.text);
    }
}

TEST_F(ErrorLogTest, TheInformationLogWritesNothingWhileSwitchedOff) {
    CLog::GetInstance().SetLogEn(false);
    CLog::GetInstance().Log("hidden");
    // CError::Log obeys the same switch as CLog, even though it belongs to the error class.
    CError::Log("hidden too");
    EXPECT_TRUE(log.Entries().empty());
    // Error texts do not go through the switch.
    CError::GetInstance().ReportError(1);
    // ReportError also writes at Message level, so the level of a text does not tell whether the
    // switch applies to it.
    EXPECT_TRUE(log.Has(engine::LogLevel::Message, "Error: 1"));

    CLog::GetInstance().SetLogEn(true);
    CLog::GetInstance().Log("shown");
    EXPECT_TRUE(log.Has(engine::LogLevel::Message, "shown"));
}

}  // namespace
