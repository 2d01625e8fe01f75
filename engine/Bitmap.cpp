#include "engine/Bitmap.h"

#include <SDL.h>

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

Bitmap::Bitmap(SDL_Surface* surface) : surface_(surface), id_(gNextBitmapId++) {}

Bitmap::~Bitmap() {
    SDL_FreeSurface(surface_);
}

int Bitmap::width() const {
    return surface_->w;
}
int Bitmap::height() const {
    return surface_->h;
}

Color Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t argb = 0;
    std::memcpy(&argb, row + x * 4, sizeof argb);
    if (locked) SDL_UnlockSurface(surface_);
    auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace qm
