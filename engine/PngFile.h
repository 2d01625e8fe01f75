#pragma once
// PNG files read with libpng: the size from the header alone, and the pixels decoded in one
// pass straight into the ARGB8888 layout the renderers use (no second conversion pass).

#include <string>

struct SDL_Surface;

namespace qm {

struct PngFile {
    // Width and height from the file's header; false when it is not a readable PNG.
    static bool ReadSize(const std::string& path, int& width, int& height);
    // The whole picture as a new ARGB8888 surface; nullptr (and `error` set) on failure.
    static SDL_Surface* Decode(const std::string& path, std::string& error);
};

}  // namespace qm
