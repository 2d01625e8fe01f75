#include "engine/Bitmap.h"

#include <SDL.h>

#include <atomic>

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

}  // namespace qm
