// Checked whole-file reads and writes: only regular files, within their limits, every write and
// the close checked.

#include "engine/files/CheckedFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using engine::FileReadResult;
using Status = FileReadResult::Status;
using testing_support::TempDir;

// Gives each test its own folder with a four-byte file, an empty file, a FIFO, and one link to the
// four-byte file and one to the FIFO.
class CheckedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("four.txt", "four");
        dir.Write("empty.txt", "");
        std::filesystem::create_symlink(dir.Path() / "four.txt", dir.Path() / "link.txt");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its FIFO.
        ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
        std::filesystem::create_symlink(dir.Path() / "fifo", dir.Path() / "fifo-link");
    }
    std::filesystem::path At(const char* name) const { return dir.Path() / name; }

    TempDir dir;
};

TEST_F(CheckedFileTest, ReadsOnlyRegularFilesWithinTheirLimit) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    struct Case {
        std::filesystem::path path;
        std::size_t max_bytes;
        Status status;
        // For rows with status Read this is the expected content, for the others the exact reason.
        const char* text_or_reason;
    };
    // The limit is inclusive: four bytes pass with a limit of 4 and are refused with 3, and an
    // empty file passes with 0. Links are judged by their target, so link.txt reads "four" while
    // fifo-link is refused as a FIFO. A missing file has a status of its own, but a path that runs
    // through a regular file counts as refused.
    const Case cases[] = {
        {At("four.txt"), 4, Status::Read, "four"},
        {At("link.txt"), 100, Status::Read, "four"},
        {At("empty.txt"), 0, Status::Read, ""},
        {At("none.txt"), 100, Status::Missing, "not found"},
        {At("four.txt"), 3, Status::Refused, "is 4 bytes, more than the limit of 3 bytes"},
        {At("fifo"), 100, Status::Refused, "is a FIFO (named pipe), not a regular file"},
        {At("fifo-link"), 100, Status::Refused, "is a FIFO (named pipe), not a regular file"},
        {dir.Path(), 100, Status::Refused, "is a folder, not a regular file"},
        {"/dev/zero", 100, Status::Refused, "is a character device, not a regular file"},
        {At("four.txt/inside"), 100, Status::Refused, "cannot be read: Not a directory"},
    };
    // In a child first: a regression that opens the FIFO would block, and must fail instead.
    const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
        std::string bytes;
        return engine::ReadRegularFile(At("fifo"), 100, bytes).Read() ? 1 : 0;
    });
    // The test must stop here if the child hung, because the loop below reads the same FIFO in
    // this process and would hang the whole run.
    ASSERT_TRUE(child.finished) << "the read blocked";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " max " + std::to_string(c.max_bytes));
        // Old content in the buffer shows that a refused or missing file clears it instead of
        // leaving earlier bytes behind.
        std::string bytes = "old";
        const FileReadResult r = engine::ReadRegularFile(c.path, c.max_bytes, bytes);
        EXPECT_EQ(r.status, c.status);
        if (c.status == Status::Read) {
            EXPECT_EQ(bytes, c.text_or_reason);
            EXPECT_EQ(r.reason, "");
        } else {
            EXPECT_EQ(bytes, "");
            EXPECT_EQ(r.reason, c.text_or_reason);
        }
    }
}

TEST_F(CheckedFileTest, WritesReplaceOrAppendAndEveryFailureHasItsReason) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    using engine::FileWriteSettings;
    struct Case {
        const char* what;
        std::filesystem::path path;
        FileWriteSettings settings;
        bool ok;
        const char* reason;
        const char* after;  // the file's text afterwards (nullptr: not checked)
    };
    // Each row writes "ab". Appended to "four" that makes 6 bytes, so a limit of 6 passes, while a
    // limit of 5 refuses the write and leaves the 4 bytes as they were. Devices are written only
    // with regular_only turned off, and /dev/full then shows that a failing write is reported
    // although the open succeeded.
    const Case cases[] = {
        {"replace", At("four.txt"), {}, true, "", "ab"},
        {"append", At("four.txt"), {.append = true}, true, "", "fourab"},
        {"append to the limit",
         At("four.txt"),
         {.append = true, .max_bytes = 6},
         true,
         "",
         "fourab"},
        {"append past the limit",
         At("four.txt"),
         {.append = true, .max_bytes = 5},
         false,
         "has reached its limit of 5 bytes (it is 4 bytes)",
         "four"},
        {"create", At("new.txt"), {.sync = true}, true, "", "ab"},
        {"a FIFO",
         At("fifo"),
         {.append = true},
         false,
         "is a FIFO (named pipe), not a regular file",
         nullptr},
        {"a folder", dir.Path(), {}, false, "is a folder, not a regular file", nullptr},
        {"no folder",
         At("no/such.txt"),
         {},
         false,
         "cannot be opened for writing: No such file or directory",
         nullptr},
        {"a device asked for", "/dev/null", {.regular_only = false}, true, "", nullptr},
        {"a full device",
         "/dev/full",
         {.regular_only = false},
         false,
         "cannot be written: No space left on device",
         nullptr},
    };
    // Opening a FIFO for writing waits for a reader, and there is none here. The child takes that
    // risk first, so a blocking write fails the test instead of stopping it.
    const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
        std::string reason;
        return engine::WriteFile(At("fifo"), "ab", {.append = true}, reason) ? 1 : 0;
    });
    ASSERT_TRUE(child.finished) << "the write blocked";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the file before each row, so no result depends on the rows before it.
        dir.Write("four.txt", "four");
        // A successful write must clear the old reason, since the rows that pass expect an empty
        // one.
        std::string reason = "old";
        EXPECT_EQ(engine::WriteFile(c.path, "ab", c.settings, reason), c.ok);
        EXPECT_EQ(reason, c.reason);
        // Rows without an expected text have nothing that ReadRegularFile could read back: a FIFO,
        // a folder, a device or a path that does not exist.
        if (c.after != nullptr) {
            std::string text;
            ASSERT_TRUE(engine::ReadRegularFile(c.path, 100, text).Read());
            EXPECT_EQ(text, c.after);
        }
    }
}

}  // namespace
