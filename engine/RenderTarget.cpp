#include "engine/RenderTarget.h"

#include <SDL.h>

#include "engine/Log.h"

namespace qm {

RenderTarget::~RenderTarget() {
    ReleaseTextures();
}

void RenderTarget::ReleaseTextures() {
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void RenderTarget::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

SDL_Texture* RenderTarget::TextureFor(const std::shared_ptr<Bitmap>& bitmap) {
    if (!bitmap || !renderer_) return nullptr;
    auto it = textures_.find(bitmap->id());
    if (it != textures_.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, bitmap->surface());
    if (!t) {
        Log::Error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[bitmap->id()] = {bitmap, t};
    return t;
}

void RenderTarget::SweepTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.bitmap.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Picture RenderTarget::ReadPixels() const {
    Picture p;
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return p;
    p.width = w;
    p.height = h;
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, p.rgb.data(), w * 3) != 0) {
        Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return p;
}

}  // namespace qm
