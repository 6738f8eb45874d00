// The JSON-lines file behind the SDK stand-ins: lines appended under the live runtime's data
// folder, numbers in their shortest form, texts that are not UTF-8, and a folder that cannot be
// written (reported once, nothing thrown).

#include "services/JsonLinesFile.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"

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

}  // namespace
