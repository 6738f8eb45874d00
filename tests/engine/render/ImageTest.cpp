// Images: pixels read by column and row from the top, and PNG files that read back the same.

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "support/TempDir.h"
#include "support/TestApp.h"

namespace {

TEST(ImageTest, PngRoundTripKeepsSizeAndPixels) {
    testing_support::TempDir dir;
    // 3 * 2 pixels of four bytes each make 24, all zero at first.
    engine::Image image{.width = 3, .height = 2, .rgba = std::vector<std::uint8_t>(24, 0)};
    // Row 1, column 2 of a three-wide image is pixel 5, so its red byte is at 20 and its alpha at
    // 23.
    image.rgba[(1 * 3 + 2) * 4 + 0] = 255;  // bottom-right red
    image.rgba[(1 * 3 + 2) * 4 + 3] = 255;
    EXPECT_EQ(image.PixelAt(2, 1), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(image.PixelAt(3, 0), engine::Color(0.0F));  // outside
    std::string error;
    const auto path = dir.Path() / "shot.png";
    ASSERT_TRUE(image.WritePng(path, error)) << error;
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer is 24 bytes
    // and can be compared directly with rgba.
    stbi_uc* read = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + 24), image.rgba);
    stbi_image_free(read);
}

TEST(ImageTest, WriteFailuresAreReported) {
    testing_support::TestApp app;
    testing_support::TempDir dir;
    std::string error;
    // An image without pixels is refused, with the reason put in error.
    EXPECT_FALSE(engine::Image{}.WritePng(dir.Path() / "empty.png", error));
    EXPECT_FALSE(error.empty());
    const engine::Image one{.width = 1, .height = 1, .rgba = {1, 2, 3, 4}};
    // Missing parent folders are not created; the write fails.
    EXPECT_FALSE(one.WritePng(dir.Path() / "no" / "such" / "folder.png", error));
    EXPECT_TRUE(app.Logs().Contains("folder.png"));
    // One error is logged for each of the two failed writes.
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 2);
}

}  // namespace
