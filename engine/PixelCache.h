#pragma once
// Decoded pictures kept in the data folder so that a warm start reads pixels instead of
// decoding PNG files: one file per picture, its ARGB8888 rows after a header that names the
// packaged file's size and modification time and a checksum of the pixels. An entry that is
// cut short, damaged or older than its packaged file is not used (and is written again).

#include <string>

struct SDL_Surface;

namespace qm {

struct PixelCache {
    // The pixels of `source` (a packaged PNG of width x height) from the cache file `entry`,
    // as a new ARGB8888 surface; nullptr when the entry is missing, stale or damaged.
    static SDL_Surface* Read(const std::string& entry, const std::string& source, int width,
                             int height);
    // Writes `pixels` (ARGB8888) decoded from `source` to `entry`, replacing it whole (a new
    // file renamed over the old one). False when it cannot be written; the game goes on.
    static bool Write(const std::string& entry, const std::string& source,
                      const SDL_Surface* pixels);
    // The entry of a rectangle of the picture whose entries start with `stem`, scaled (linear
    // filtering or the nearest pixel) and mirrored (flips: 1 across, 2 upside down). The size it
    // is scaled to is in the entry: a new size replaces it instead of adding another. SDL's
    // version is in the name, as its scalers make the pixels.
    static std::string ScaledEntry(const std::string& stem, int x, int y, int w, int h, int flips,
                                   bool linear);
};

}  // namespace qm
