#pragma once
// Pixels in memory (an SDL surface in ARGB8888) shared by sprites and rendered text. Each
// bitmap has a process-unique id so render targets can cache a texture per bitmap and drop it
// once the bitmap is gone.

#include <cstdint>
#include <memory>

#include "engine/Math.h"

struct SDL_Surface;

namespace qm {

class Bitmap {
public:
    // Takes ownership of `surface`, converted to ARGB8888 when it is in another format.
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    // A blank (transparent) bitmap.
    static std::shared_ptr<Bitmap> Create(int width, int height);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    // The colour of one pixel, from the top left (channels 0..1, straight alpha); clear
    // outside the bitmap.
    Color PixelAt(int x, int y) const;
    uint64_t id() const { return id_; }

private:
    explicit Bitmap(SDL_Surface* surface);
    SDL_Surface* surface_;
    uint64_t id_;
};

}  // namespace qm
