// The scene list file: what it may hold and where its scene files may be.

#include "engine/scene/SceneList.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Writes scene list files into temporary folders and checks which ones SceneList::Read accepts,
// and that each refusal gives the file and the reason. List() makes a two-entry list whose second
// entry carries the file name under test; the name goes into the JSON unescaped, so it must hold
// no quotes or backslashes. Lists that might block the reader are first read in a child process.
std::string List(const std::string& file) {
    return R"({"scenes": [{"name": "Boot", "file": "boot.json"}, {"name": "Evil", "file": ")" +
           file + R"("}]})";
}

TEST(SceneListTest, SceneFilesStayInsideTheListsFolder) {
    // `stored` is compared only for accepted names; the refused rows leave it empty.
    struct Case {
        const char* file;
        const char* reason;  // nullptr: accepted
        const char* stored;
    };
    // Names are judged after "." and ".." are worked out: "./scenes/../scenes/Level1.json" shrinks
    // to "scenes/Level1.json", while "scenes/../../outside.json" still has one ".." left over.
    // Level1.json is never created, so a listed file need not exist.
    const Case cases[] = {
        {"scenes/Level1.json", nullptr, "scenes/Level1.json"},
        {"./scenes/../scenes/Level1.json", nullptr, "scenes/Level1.json"},
        {"/etc/passwd", "the file name '/etc/passwd' is an absolute path", ""},
        {"../outside.json", "the file name '../outside.json' climbs out of the folder", ""},
        {"scenes/../../outside.json", "climbs out of the folder", ""},
        {"", "the file name is empty", ""},
        {"out/x.json", "through a symbolic link", ""},
    };
    TempDir parent;
    const std::filesystem::path assets = parent.Path() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(parent.Path() / "other");
    // "out/x.json" looks harmless as text; only the link on disk shows that it leads to a folder
    // beside assets.
    std::filesystem::create_directory_symlink(parent.Path() / "other", assets / "out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const std::filesystem::path file = parent.Write("assets/scenes.json", List(c.file));
        const auto list = engine::SceneList::Read(file, error);
        if (c.reason == nullptr) {
            ASSERT_TRUE(list.has_value()) << error;
            // Entries count from 0, so this is the second one, the same that errors call "entry
            // 1".
            EXPECT_EQ(list->At(1)->file, c.stored);
            continue;
        }
        EXPECT_FALSE(list.has_value());
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("entry 1 (scene 'Evil')"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SceneListTest, SpecialHugeAndDeepListsAreRefused) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    TempDir dir;
    const std::filesystem::path fifo = dir.Path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 2 << 20 is 2097152 bytes, twice the limit.
    const std::filesystem::path huge = dir.Write("huge.json", std::string(2U << 20U, '['));
    // 200 nested arrays exceed the 128 levels while the file stays far below the size limit, so
    // only the depth can be the reason.
    const std::filesystem::path deep =
        dir.Write("deep.json",
                  R"({"scenes": [], "x": )" + std::string(200, '[') + std::string(200, ']') + "}");
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {fifo, "is a FIFO (named pipe), not a regular file"},
        {dir.Path(), "is a folder, not a regular file"},
        {"/dev/zero", "is a character device, not a regular file"},
        {huge, "more than the limit of 1048576 bytes"},
        {deep, "deeper than the limit of 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // In a child first: a read that blocks or never ends must fail the test, not hang it.
        const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
            std::string error;
            return engine::SceneList::Read(c.file, error).has_value() ? 1 : 0;
        });
        // Must come before the read below: that one runs in the test process, where a blocked read
        // would hang the whole run.
        ASSERT_TRUE(child.finished) << "the read blocked";
        std::string error;
        EXPECT_FALSE(engine::SceneList::Read(c.file, error).has_value());
        EXPECT_NE(error.find("scene list '" + c.file.string() + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
