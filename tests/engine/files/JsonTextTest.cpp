// JSON text with a bound on its nesting.

#include "engine/files/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps inner in depth containers. Depth 2 with '{' and "1" gives {"k":{"k":1}}, since an object
// needs a key before its value.
std::string Nested(int depth, char open, const char* inner, char close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
        if (open == '{') {
            text += "\"k\":";
        }
    }
    text += inner;
    return text + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndDeeperIsRefused) {
    struct Case {
        const char* what;
        std::string text;
        int max_depth;
        const char* reason;  // "": parses
    };
    // Depth counts the containers open at one time. Three arrays around "[]" make four levels, so
    // a limit of 3 refuses them even though the innermost is empty, while a lone scalar passes
    // with a limit of 0. The unclosed brackets are reported as too deep, not as malformed, so the
    // limit acts before the end of the text is reached.
    const Case cases[] = {
        {"arrays at the limit", Nested(64, '[', "1", ']'), 64, ""},
        {"arrays past it", Nested(65, '[', "1", ']'), 64, "deeper than the limit of 64 levels"},
        {"objects at the limit", Nested(64, '{', "1", '}'), 64, ""},
        {"objects past it", Nested(65, '{', "1", '}'), 64, "deeper than the limit of 64 levels"},
        {"an empty container past it", Nested(3, '[', "[]", ']'), 3,
         "deeper than the limit of 3 levels"},
        {"scalars need no depth", "\"text\"", 0, ""},
        // Five megabytes of brackets stop at the 65th, long before memory is spent on them.
        {"5 MB of brackets", std::string(5U << 20U, '['), 64, "deeper than the limit of 64"},
        {"malformed", "{\"a\": }", 64, "is not valid JSON: "},
        {"empty", "", 64, "is not valid JSON: "},
        {"a number beyond a double", "{\"a\": 1e999}", 64, "is not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A recognisable start value shows that a failed parse leaves the output alone.
        nlohmann::json out = "kept";
        std::string reason = "old";
        const bool ok = engine::ParseJson(c.text, out, reason, c.max_depth);
        const bool unchanged = out.is_string() && out.get<std::string>() == "kept";
        // An empty reason marks the rows that must parse. It needs its own branch, because find
        // would match an empty string in any text.
        if (*c.reason == '\0') {
            EXPECT_TRUE(ok) << reason;
            EXPECT_EQ(reason, "");
            EXPECT_FALSE(unchanged);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            EXPECT_TRUE(unchanged);
        }
    }
}

}  // namespace
