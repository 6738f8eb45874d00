#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Image::WritePng(const std::filesystem::path& path, std::string& error) const {
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        error = "Image: cannot write " + path.string() + ": the image is empty or malformed";
        Log::Error(error);
        return false;
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "Image: cannot write " + path.string();
        Log::Error(error);
        return false;
    }
    error.clear();
    return true;
}

Color Image::PixelAt(int x, int y_from_top) const {
    if (x < 0 || y_from_top < 0 || x >= width || y_from_top >= height) {
        return Color(0.0F);
    }
    const std::size_t i = (static_cast<std::size_t>(y_from_top) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4U;
    if (i + 3 >= rgba.size()) {
        return Color(0.0F);
    }
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0F;
}

}  // namespace engine
