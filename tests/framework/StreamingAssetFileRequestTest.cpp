// The file-backed streaming-assets request.

#include "framework/StreamingAssetFileRequest.h"

#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// Drives the request by hand, from construction through `Send` to a single `Poll`, and checks what
// a caller sees at each step: no download buffer before `Send`, progress 0 right after it, and
// progress 1 with a finished buffer after the poll. A path that cannot be read as a file finishes
// just the same, but with the HTTP error flag set and empty data.
TEST(StreamingAssetFileRequestTest, ReadsTheWholeFileOnTheFirstPoll) {
    testing_support::TempDir folder;
    // The explicit length keeps the byte after the embedded NUL; the literal alone would give just
    // "x".
    const std::string bytes("x\0y", 3);
    CStreamingAssetFileRequest request(folder.Write("a.bin", bytes));
    EXPECT_EQ(request.DownloadBuffer(), nullptr);
    request.Send();
    EXPECT_EQ(request.DownloadProgress(), 0.0F);
    request.Poll();
    EXPECT_EQ(request.DownloadProgress(), 1.0F);
    EXPECT_FALSE(request.IsHttpError());
    EXPECT_FALSE(request.IsNetworkError());
    ASSERT_NE(request.DownloadBuffer(), nullptr);
    EXPECT_TRUE(request.DownloadBuffer()->IsDone);
    EXPECT_EQ(request.DownloadBuffer()->Data, bytes);
}

TEST(StreamingAssetFileRequestTest, MissingFileOrFolderIsAFinishedHttpError) {
    testing_support::TempDir folder;
    for (const std::filesystem::path& path : {folder.Path() / "b.bin", folder.Path()}) {
        SCOPED_TRACE(path.string());
        CStreamingAssetFileRequest request(path);
        request.Send();
        request.Poll();
        EXPECT_EQ(request.DownloadProgress(), 1.0F);
        EXPECT_TRUE(request.IsHttpError());
        ASSERT_NE(request.DownloadBuffer(), nullptr);
        EXPECT_TRUE(request.DownloadBuffer()->IsDone);
        EXPECT_TRUE(request.DownloadBuffer()->Data.empty());
    }
}

}  // namespace
