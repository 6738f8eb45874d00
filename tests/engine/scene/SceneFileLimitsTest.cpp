// Scene and template files beyond the loader's limits (nesting, size, path length, objects and
// templates built in place) give an error naming the file, without a crash and without
// building most of what they ask for; the scene before them keeps playing. Files at the limits
// load.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TestComponents.h"
#include "engine/scene/World.h"
#include "support/TestApp.h"

using engine::SceneLoader;
using testing_support::TestApp;

namespace {

/// `depth` objects named "N", each the only child of the one before; `deepest` is written
/// into the last one.
std::string Chain(int depth, std::string_view deepest = "") {
    std::string s;
    for (int i = 1; i < depth; ++i) {
        s += R"({"name": "N", "children": [)";
    }
    s += R"({"name": "N")";
    s += deepest;
    s += "}";
    for (int i = 1; i < depth; ++i) {
        s += "]}";
    }
    return s;
}

/// The path of the deepest object of `Chain(depth)`.
std::string ChainPath(int depth) {
    std::string path = "N";
    for (int i = 1; i < depth; ++i) {
        path += "/N";
    }
    return path;
}

std::string SceneOf(std::string_view objects) {
    return std::string(R"({"objects": [)") + std::string(objects) + "]}";
}

/// `count` objects named "C" under one root named `name`.
std::string Fan(std::string_view name, int count, std::string_view each) {
    std::string s = R"({"name": ")" + std::string(name) + R"(", "children": [)";
    for (int i = 0; i < count; ++i) {
        s += (i == 0 ? "" : ", ");
        s += R"({"name": "C")" + std::string(each) + "}";
    }
    return s + "]}";
}

class SceneFileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_test::RegisterAll(app.Rt().Registry());
        app.LoadScene(R"({"objects": [{"name": "Old"}]})");
    }

    /// Loads `json` as "limits.json": it must fail with `message` in the error, and leave the
    /// old scene playing.
    void ExpectRefused(const std::string& json, const std::string& message) {
        const engine::LoadResult r = app.World().LoadSceneFromText(json, "limits.json");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("scene file 'limits.json'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error.substr(0, 2000);
        EXPECT_NE(app.World().FindObject("Old"), nullptr);
        EXPECT_EQ(app.World().ComponentCount(), 0U);
    }

    TestApp app;
};

struct LimitCase {
    const char* what;
    std::string json;
    std::string message;  // part of the expected error
};

TEST_F(SceneFileLimitsTest, DeepNestingIsRefusedNamingTheFile) {
    app.WriteAsset("templates/Deep.json", SceneOf(Chain(100)));
    // Templates whose roots are built from the next template (no object level in between),
    // and templates whose references load the next template.
    const int chain = SceneLoader::kMaxObjectDepth + 1;
    for (int i = 0; i < chain; ++i) {
        const std::string next = std::to_string(i + 1);
        app.WriteAsset("templates/Link" + std::to_string(i) + ".json",
                       SceneOf(R"({"name": "L", "template": "Link)" + next + R"("})"));
        app.WriteAsset("templates/Ref" + std::to_string(i) + ".json",
                       SceneOf(R"({"name": "R", "components": [{"type": "Settings",
                                   "fields": {"Target": {"template": "Ref)" +
                               next + R"("}}}]})"));
    }
    app.WriteAsset("templates/Ref" + std::to_string(chain) + ".json", SceneOf(R"({"name": "R"})"));
    const int too_deep = SceneLoader::kMaxObjectDepth + 1;
    const LimitCase cases[] = {
        {"10,000 objects deep", SceneOf(Chain(10000)),
         "deeper than the limit of " + std::to_string(SceneLoader::kMaxJsonNesting) + " levels"},
        {"a megabyte of brackets", std::string(1 << 20, '['),
         "deeper than the limit of " + std::to_string(SceneLoader::kMaxJsonNesting) + " levels"},
        {"one level of objects too many", SceneOf(Chain(too_deep)),
         "object '" + ChainPath(too_deep) + "': more than " +
             std::to_string(SceneLoader::kMaxObjectDepth) + " levels of objects"},
        {"a template built in place deepens the file's chain",
         SceneOf(Chain(200, R"(, "template": "Deep")")),
         "object '" + ChainPath(too_deep) + "': more than " +
             std::to_string(SceneLoader::kMaxObjectDepth) + " levels of objects"},
        {"templates built inside each other", SceneOf(R"({"name": "L", "template": "Link0"})"),
         "object 'L': more than " + std::to_string(SceneLoader::kMaxObjectDepth) +
             " templates built inside each other"},
        {"templates that load each other",
         SceneOf(R"({"name": "A", "components": [{"type": "Settings",
                     "fields": {"Target": {"template": "Ref0"}}}]})"),
         "more than " + std::to_string(SceneLoader::kMaxObjectDepth) +
             " templates that load each other"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.json, c.message);
    }
}

TEST_F(SceneFileLimitsTest, FilesAtTheLimitsLoad) {
    const int depth = SceneLoader::kMaxObjectDepth;
    app.LoadScene(SceneOf(Chain(200)));
    ASSERT_NE(app.World().FindObject(ChainPath(200)), nullptr);
    app.LoadScene(SceneOf(Chain(depth, R"(, "components": [{"type": "Recorder"}])")));
    engine::SceneObject* deepest = app.World().FindObject(ChainPath(depth));
    ASSERT_NE(deepest, nullptr);
    EXPECT_NE(deepest->GetComponent<scene_test::Recorder>(), nullptr);
    EXPECT_TRUE(deepest->ActiveInHierarchy());
    app.RunFrames(1);
    // A path as long as allowed.
    const std::string name(SceneLoader::kMaxPathBytes, 'n');
    app.LoadScene(SceneOf(R"({"name": ")" + name + R"("})"));
    EXPECT_NE(app.World().FindObject(name), nullptr);
    app.LoadScene(R"({"objects": [{"name": "Next"}]})");
    EXPECT_EQ(app.World().FindObject(name), nullptr);
}

TEST_F(SceneFileLimitsTest, OversizedFilesAndPathsAreRefusedNamingTheFile) {
    const std::size_t limit = SceneLoader::kMaxFileBytes;
    // Valid JSON, one byte over the limit.
    const std::string big = SceneOf("") + std::string(limit + 1 - SceneOf("").size(), ' ');
    app.WriteAsset("templates/Huge.json", big);
    const std::string size_message = "is " + std::to_string(limit + 1) +
                                     " bytes, more than the limit of " + std::to_string(limit) +
                                     " bytes";
    const LimitCase cases[] = {
        {"a scene file", big, size_message},
        {"a template file built in place", SceneOf(R"({"name": "Map", "template": "Huge"})"),
         "object 'Map': template file '" + (app.Assets().Path() / "templates/Huge.json").string() +
             "': " + size_message},
        {"a path longer than allowed",
         SceneOf(R"({"name": "A", "children": [{"name": ")" +
                 std::string(SceneLoader::kMaxPathBytes, 'n') + R"("}]})"),
         "a path longer than " + std::to_string(SceneLoader::kMaxPathBytes) + " bytes"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.json, c.message);
    }
    // A template named by reference is read the same way.
    EXPECT_EQ(app.World().GetTemplate("Huge"), nullptr);
    EXPECT_NE(app.World().LastLoadError().find(size_message), std::string::npos)
        << app.World().LastLoadError();
}

TEST_F(SceneFileLimitsTest, TemplatesBuiltInPlaceCannotMultiplyWithoutBound) {
    // Each level builds ten of the next: a million objects from six files of a few kilobytes
    // (padded, so that the bytes run out before the objects do).
    for (int level = 0; level < 6; ++level) {
        const std::string next = R"(, "template": "Fan)" + std::to_string(level + 1) + R"(")";
        app.WriteAsset("templates/Fan" + std::to_string(level) + ".json",
                       SceneOf(Fan("Fan", 10, level < 5 ? next : "")) + std::string(4000, ' '));
    }
    // Few, large template files, each well below the byte limit.
    app.WriteAsset("templates/Crowd.json", SceneOf(Fan("Crowd", 2000, "")));
    std::string crowds;
    const std::size_t copies = SceneLoader::kMaxObjectsAndComponents / 2000 + 1;
    for (std::size_t i = 0; i < copies; ++i) {
        crowds += (i == 0 ? "" : ", ");
        crowds += R"({"name": "Crowd", "template": "Crowd"})";
    }
    const LimitCase cases[] = {
        {"templates that build templates", SceneOf(R"({"name": "Fan", "template": "Fan0"})"),
         "more than " + std::to_string(SceneLoader::kMaxTemplateBytes) +
             " bytes of templates built in place"},
        {"many copies of a large template", SceneOf(crowds),
         "more than " + std::to_string(SceneLoader::kMaxObjectsAndComponents) +
             " objects and components"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.json, c.message);
    }
}

}  // namespace
