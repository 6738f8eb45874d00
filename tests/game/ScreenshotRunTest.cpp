// `pompon --screenshot FILE --at SECONDS`: offscreen (no X server), a PNG of the asked size,
// the same picture run to run, and the failures that exit with a message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OffscreenContext.h"
#include "game/RunPompon.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

using game_test::RunPompon;

struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// The decoded file; width 0 when it is no PNG.
Png ReadPng(const std::filesystem::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4);
    if (data == nullptr) {
        return Png{};
    }
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

class ScreenshotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!engine::OffscreenContext::Create(1, 1, error)) {
            GTEST_SKIP() << "no EGL display for offscreen drawing here: " << error;
        }
    }

    std::string Common() const { return "--data-dir " + data.Path().string() + " "; }

    testing_support::TempDir data;
    testing_support::TempDir out;
};

TEST_F(ScreenshotRunTest, WritesAPngOfTheAskedSizeAndTheSamePictureEachRun) {
    const std::filesystem::path file = out.Path() / "menu.png";
    const auto r = RunPompon(Common() + "--screenshot " + file.string() + " --at 1 --size 360x640");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot: " + file.string() + " (360 x 640 pixels"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("pompon screenshot: 50 frames at 0.020 s, 1.00 s of game time"),
              std::string::npos)
        << r.output;
    const Png png = ReadPng(file);
    ASSERT_EQ(png.width, 360);
    ASSERT_EQ(png.height, 640);
    // A drawn frame: every pixel opaque (an untouched target reads as transparent black).
    for (std::size_t i = 3; i < png.rgba.size(); i += 4) {
        ASSERT_EQ(png.rgba[i], 255) << "pixel " << i / 4;
    }

    const std::filesystem::path again = out.Path() / "again.png";
    ASSERT_EQ(
        RunPompon(Common() + "--screenshot " + again.string() + " --at 1 --size 360x640").exit_code,
        0);
    EXPECT_TRUE(ReadPng(again).rgba == png.rgba);
}

TEST_F(ScreenshotRunTest, ADefaultSizeAScriptFirstAndAFileThatCannotBeWritten) {
    const std::filesystem::path file = out.Path() / "play.png";
    // The script runs first; --at counts from its end.
    const auto r =
        RunPompon(Common() + "--screenshot " + file.string() + " --at 0 --script 'play; wait 1'");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("final state: WaitLevelFinish"), std::string::npos) << r.output;
    const Png png = ReadPng(file);
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);

    const auto unwritable = RunPompon(
        Common() + "--screenshot " + (out.Path() / "no" / "such" / "dir.png").string() + " --at 0");
    EXPECT_EQ(unwritable.exit_code, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("pompon: cannot write the screenshot"), std::string::npos)
        << unwritable.output;
}

// A full device takes the open but not the bytes: only checking every write and the close shows
// that the picture is not there.
TEST_F(ScreenshotRunTest, AFileThatTakesNoBytesExitsWith1AndNamesIt) {
    const auto full = RunPompon(Common() + "--screenshot /dev/full --at 0 --size 64x64");
    EXPECT_EQ(full.exit_code, 1) << full.output;
    EXPECT_NE(
        full.output.find("pompon: cannot write the screenshot: Image: cannot write /dev/full"),
        std::string::npos)
        << full.output;
    EXPECT_EQ(full.output.find("screenshot: /dev/full ("), std::string::npos) << full.output;
}

// Needs no EGL: the command line is refused before anything is drawn.
TEST(ScreenshotOptionsTest, MistakesExitWithStatus2AndTheUsage) {
    SKIP_WITHOUT_NATIVE_PROCESS("starts the game as a process");
    const auto bad_size = RunPompon("--screenshot a.png --at 1 --size 0x960");
    EXPECT_EQ(bad_size.exit_code, 2) << bad_size.output;
    EXPECT_NE(bad_size.output.find("--size needs WIDTHxHEIGHT"), std::string::npos)
        << bad_size.output;
    EXPECT_NE(bad_size.output.find("usage: pompon"), std::string::npos) << bad_size.output;
    const auto no_at = RunPompon("--screenshot a.png");
    EXPECT_EQ(no_at.exit_code, 2) << no_at.output;
    EXPECT_NE(no_at.output.find("--screenshot needs --at SECONDS"), std::string::npos)
        << no_at.output;
}

}  // namespace
