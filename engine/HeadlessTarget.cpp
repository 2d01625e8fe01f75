/*
 * Owns an SDL software renderer and the memory surface it draws into, and lends out that surface
 * when callers may write its pixels directly.
 */
#include "engine/HeadlessTarget.h"

#include <SDL.h>

#include "engine/FramePixels.h"
#include "engine/Log.h"

namespace qm {

HeadlessTarget::HeadlessTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Renderer: cannot make the off-screen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        Log::Error(std::string("Renderer: cannot make the software renderer: ") + SDL_GetError());
}

HeadlessTarget::~HeadlessTarget() {
    ReleaseTextures();
    // The renderer draws into the surface, so it must go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* HeadlessTarget::framePixels() const {
    // A surface that needs SDL_LockSurface before its pixels are touched is not offered for direct
    // writes.
    if (!pixels::kFramePixels || !drawIntoPixels_ || !renderer_ || !surface_ ||
        SDL_MUSTLOCK(surface_))
        return nullptr;
    return surface_;
}

}  // namespace qm
