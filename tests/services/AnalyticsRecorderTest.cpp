// The JSON-lines file behind the SDK stand-ins: lines appended under the live runtime's data
// folder, numbers in their shortest form, texts that are not UTF-8, and a folder that cannot be
// written (reported once, nothing thrown), a FIFO in the file's place and a full file.

#include "services/JsonLinesFile.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"
#include "support/ChildProcess.h"
#include "support/NativeOnly.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::ReadJsonLines;
using nlohmann::json;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(AnalyticsTest, RecorderAppendsOneCompactLinePerObjectUnderTheDataFolder) {
    CJsonLinesFile file("analytics/test.jsonl");
    const std::filesystem::path path = app.Data().Path() / "analytics/test.jsonl";
    EXPECT_EQ(file.CurrentPath(), path);
    EXPECT_TRUE(file.Append({{"value", CJsonLinesFile::Number(0.1F)}, {"n", 3}}));
    EXPECT_TRUE(file.Append({{"value", CJsonLinesFile::Number(1e-5F)},
                             {"nan", CJsonLinesFile::Number(std::nanf(""))}}));
    // A text that is not UTF-8 must not stop the event.
    EXPECT_TRUE(file.Append({{"text", std::string("bad \xff byte")}}));
    EXPECT_EQ(FileText(path),
              "{\"n\":3,\"value\":0.1}\n{\"nan\":null,\"value\":1e-05}\n"
              "{\"text\":\"bad \xEF\xBF\xBD byte\"}\n");
    EXPECT_EQ(ReadJsonLines(path).size(), 3U);
}

TEST_F(AnalyticsTest, RecorderThatCannotWriteReportsOnceAndGoesOn) {
    // A file where the folder should be.
    std::ofstream(app.Data().Path() / "analytics") << "not a folder";
    CJsonLinesFile file("analytics/test.jsonl");
    app.Logs().Clear();
    EXPECT_FALSE(file.Append({{"a", 1}}));
    EXPECT_FALSE(file.Append({{"a", 2}}));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains("Analytics recorder cannot write"));

    // Once the folder can be made, lines are written and a later failure is reported again.
    std::filesystem::remove(app.Data().Path() / "analytics");
    EXPECT_TRUE(file.Append({{"a", 3}}));
    EXPECT_EQ(ReadJsonLines(app.Data().Path() / "analytics/test.jsonl"),
              (std::vector<json>{{{"a", 3}}}));
}

TEST_F(AnalyticsTest, RecorderRefusesAFifoWithoutBlockingAndAFullFile) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    std::filesystem::create_directories(app.Data().Path() / "analytics");
    const std::filesystem::path fifo = app.Data().Path() / "analytics/fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const testing_support::ChildOutcome child = testing_support::RunInChild([] {
        CJsonLinesFile file("analytics/fifo.jsonl");
        return file.Append({{"a", 1}}) ? 1 : 0;
    });
    ASSERT_TRUE(child.finished) << "the append blocked";
    EXPECT_EQ(child.exit_code, 0);
    CJsonLinesFile into_fifo("analytics/fifo.jsonl");
    app.Logs().Clear();
    EXPECT_FALSE(into_fifo.Append({{"a", 1}}));
    EXPECT_TRUE(app.Logs().Contains("Analytics recorder cannot write " + fifo.string()));
    EXPECT_TRUE(app.Logs().Contains("is a FIFO (named pipe), not a regular file"));

    // A full file (sparse here) takes no more lines and keeps what it holds.
    const std::filesystem::path full = app.Data().Path() / "analytics/full.jsonl";
    std::ofstream(full) << "{}\n";
    std::filesystem::resize_file(full, CJsonLinesFile::kMaxFileBytes - 8);
    CJsonLinesFile into_full("analytics/full.jsonl");
    EXPECT_TRUE(into_full.Append({{"a", 1}}));  // 8 bytes: fills it to the limit
    EXPECT_FALSE(into_full.Append({{"a", 2}}));
    EXPECT_TRUE(app.Logs().Contains("has reached its limit of 67108864 bytes"));
    EXPECT_EQ(std::filesystem::file_size(full), CJsonLinesFile::kMaxFileBytes);
}

}  // namespace
