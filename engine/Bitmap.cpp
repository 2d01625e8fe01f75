#include "engine/Bitmap.h"

#include <SDL.h>

#include "engine/Portability.h"

#include <atomic>
#include <cstring>

namespace qm {

namespace {
std::atomic<uint64_t> gNextBitmapId{1};
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Bitmap>(new Bitmap(surface));
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, width < 1 ? 1 : width, height < 1 ? 1 : height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Bitmap>(new Bitmap(s));
}

std::shared_ptr<Bitmap> Bitmap::Deferred(int width, int height,
                                         std::function<SDL_Surface*()> decode, KeptPixels kept) {
    std::shared_ptr<Bitmap> b(
        new Bitmap(width < 1 ? 1 : width, height < 1 ? 1 : height, std::move(decode)));
    b->kept_ = std::move(kept);
    return b;
}

Bitmap::Bitmap(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(gNextBitmapId++) {}

Bitmap::Bitmap(int width, int height, std::function<SDL_Surface*()> decode)
    : surface_(nullptr),
      decode_(std::move(decode)),
      width_(width),
      height_(height),
      id_(gNextBitmapId++) {}

Bitmap::~Bitmap() {
    if (decoding_.valid())
        if (SDL_Surface* unused = decoding_.get()) SDL_FreeSurface(unused);
    if (surface_) SDL_FreeSurface(surface_);
}

void Bitmap::StartDecoding() {
#if QM_HAVE_THREADS
    if (surface_ || !decode_ || decoding_.valid()) return;
    decoding_ = std::async(std::launch::async, std::move(decode_));
    decode_ = nullptr;
#endif
}

SDL_Surface* Bitmap::surface() const {
    if (surface_) return surface_;
    SDL_Surface* made = decoding_.valid() ? decoding_.get() : decode_ ? decode_() : nullptr;
    decode_ = nullptr;
    if (made && made->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(made);
        made = converted;
    }
    // Sprites were cut from the announced size: anything else draws as a blank of that size.
    if (made && (made->w != width_ || made->h != height_)) {
        SDL_FreeSurface(made);
        made = nullptr;
    }
    if (!made) {
        made = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (made) SDL_FillRect(made, nullptr, 0);
    }
    surface_ = made;
    return surface_;
}

Color Bitmap::PixelAt(int x, int y) const {
    SDL_Surface* pixels = surface();
    if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return Color::Clear();
    const bool locked = SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) == 0;
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    uint32_t argb = 0;
    std::memcpy(&argb, row + x * 4, sizeof argb);
    if (locked) SDL_UnlockSurface(pixels);
    auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace qm
