/*
 * Reads a PNG's dimensions from its first 24 bytes without decoding it, and decodes whole files
 * into ARGB8888 surfaces with libpng's simplified API. The two functions share nothing, and each
 * opens the file by its path.
 */
#include "engine/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>

namespace qm {

bool PngFile::ReadSize(const std::string& path, int& width, int& height) {
    // The signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height (big endian).
    unsigned char head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got != sizeof head || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4))
        return false;
    auto be32 = [](const unsigned char* p) {
        // The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    const uint32_t w = be32(head + 16), h = be32(head + 20);
    // The limit is tested while the values are unsigned, so both fit an int afterwards. The
    // outputs are left alone on failure.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* PngFile::Decode(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, which supplies the size needed to create the surface.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    // ARGB8888 is one 32-bit value per pixel: B, G, R, A in memory on a little-endian machine.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                    static_cast<int>(image.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // libpng releases its own state in this call, so the success path needs no png_image_free. The
    // caller owns the returned surface.
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        error = image.message;
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace qm
