/*
 * Hands the packed RGB pixels to libpng's simplified API for saving, and reads single pixels back
 * as one integer.
 */
#include "engine/Picture.h"

#include <png.h>

#include <cstring>

#include "engine/Log.h"

namespace qm {

bool Picture::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Picture: nothing to save to " + path);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The stride counts 8-bit components, three to a pixel, and being positive it puts the first
    // row at the top.
    const bool ok =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    if (!ok) Log::Error("Picture: cannot write " + path + ": " + image.message);
    png_image_free(&image);
    return ok;
}

uint32_t Picture::At(int x, int y) const {
    // Outside the picture reads as 0, the same as black.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

}  // namespace qm
