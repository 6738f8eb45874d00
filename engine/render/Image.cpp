#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

bool Image::WritePng(const std::filesystem::path& path, std::string& error) const {
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        error = "Image: cannot write " + path.string() + ": the image is empty or malformed";
        Log::Error(error);
        return false;
    }
    // Encoded in memory and written by us: stb's own file writing checks neither its writes
    // nor the close, so a full disk would pass for success.
    std::string png;
    if (stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "Image: cannot write " + path.string() + ": the PNG could not be encoded";
        Log::Error(error);
        return false;
    }
    // The path is the user's: a device or a pipe is written as asked.
    std::string reason;
    if (!WriteFile(path, png, FileWriteSettings{.regular_only = false}, reason)) {
        error = "Image: cannot write " + path.string() + ": it " + reason;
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
