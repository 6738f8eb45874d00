#pragma once
/// A CPU picture read back from a render target: 8-bit RGBA, rows from the top down (the order
/// PNG files and screenshots use).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows top first, red, green, blue, alpha in each pixel.
    std::vector<std::uint8_t> rgba;

    /// Writes a PNG file. False (with `error` set, naming the file, and an error logged) when
    /// the image is empty or the file cannot be opened, written or closed.
    bool WritePng(const std::filesystem::path& path, std::string& error) const;
    /// The pixel at column `x`, row `y_from_top`, in 0..1 per channel; transparent black outside
    /// the image.
    Color PixelAt(int x, int y_from_top) const;
};

}  // namespace engine
