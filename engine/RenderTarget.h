#pragma once
// Where frames are drawn: an SDL renderer (the window's accelerated one, or a software
// renderer on an off-screen surface) with a texture per bitmap drawn on it. Textures are made
// on first use and dropped once their bitmap is gone.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Bitmap.h"
#include "engine/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class RenderTarget {
public:
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Size of the drawn frame in pixels.
    void OutputSize(int& width, int& height) const;
    // Shows the drawn frame (a window flips; an off-screen surface keeps it as it is).
    virtual void Present() {}
    virtual bool offscreen() const = 0;

    // The texture of `bitmap` on this renderer, made on first use.
    SDL_Texture* TextureFor(const std::shared_ptr<Bitmap>& bitmap);
    // Frees the textures of bitmaps that no longer exist.
    void SweepTextures();
    size_t textureCount() const { return textures_.size(); }

    // The pixels drawn since the last clear.
    Picture ReadPixels() const;

    // Something outside the scene changed what is shown (window exposed or resized): the next
    // frame is drawn even when the scene did not change.
    void Invalidate() { invalid_ = true; }
    bool TakeInvalid() {
        bool v = invalid_;
        invalid_ = false;
        return v;
    }

protected:
    RenderTarget() = default;
    void ReleaseTextures();
    SDL_Renderer* renderer_ = nullptr;

private:
    struct Entry {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<uint64_t, Entry> textures_;
    bool invalid_ = true;
};

}  // namespace qm
