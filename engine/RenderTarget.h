#pragma once
// Where frames are drawn: an SDL renderer (the window's accelerated one, or a software
// renderer on an off-screen surface) with a texture per bitmap drawn on it, and one per size a
// rectangle of a bitmap is drawn at (scaled once, so every copy on screen is 1:1). Textures are
// made on first use and dropped once their bitmap is gone; the scaled ones also when they
// were not used for the longest time and their memory is over a budget. The frame is kept
// between presents (the off-screen surface, or a window's own frame texture), so a frame may
// be drawn only where it changed. A target whose frame is pixels in memory (the off-screen
// surface, a software-drawn window's own surface) has its fills and copies written straight
// into them (engine/FramePixels.h) from the bitmaps' own pixels and scaled pixels kept instead
// of textures.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Picture.h"
#include "engine/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace qm {

class MappedPixels;
class PixelCacheWriter;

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
    // The boxes drawn since the last present (a whole frame: the screen), for a target that
    // shows only the pixels that changed: a window drawing into its frame in memory. Other
    // targets keep none (a headless run never presents them away).
    void AddDrawn(const std::vector<PixelBox>& boxes) {
        if (!memoryFrame_) return;
        drawnBoxes_.insert(drawnBoxes_.end(), boxes.begin(), boxes.end());
    }
    virtual bool offscreen() const = 0;

    // The frame's own pixels where drawing may write them directly (the off-screen surface,
    // see engine/FramePixels.h), else nullptr: only the renderer draws.
    virtual SDL_Surface* framePixels() const { return nullptr; }

    // The texture of `bitmap` on this renderer, made on first use.
    SDL_Texture* TextureFor(const std::shared_ptr<Bitmap>& bitmap);
    // Whether every pixel of the rectangle `source` of `bitmap` is opaque (a copy of it then needs
    // no blending); found once per rectangle.
    bool RegionOpaque(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source);
    // Whether every pixel of the rectangle `source` of `bitmap` (cut to the picture) has one
    // colour, then given in `colour` (ARGB8888): such a region, stretched or not, draws as a fill.
    // Found once per rectangle.
    bool RegionColour(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                      uint32_t& colour);
    // The rectangle `source` of `bitmap` scaled to `width` × `height` (linear filtering or the
    // nearest pixel, as the target scales), mirrored as asked, as a texture of exactly that
    // size; made on first use.
    SDL_Texture* ScaledTextureFor(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                                  int width, int height, bool flipH, bool flipV,
                                  bool* opaque = nullptr);
    // The same scaled picture as pixels (ARGB8888), for a target that draws into its frame's
    // pixels; kept in the same cache, without a texture.
    SDL_Surface* ScaledPixelsFor(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                                 int width, int height, bool flipH, bool flipV,
                                 bool* opaque = nullptr);
    // The same scaled pixels when they come without decoding `bitmap`: a copy an earlier start
    // kept of a region whose colour is not known yet, for a picture not decoded yet. Else
    // nullptr, and nothing is made.
    SDL_Surface* KeptScaledPixels(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                                  int width, int height, bool flipH, bool flipV,
                                  bool* opaque = nullptr);
    size_t scaledTextureCount() const { return scaled_.size(); }
    size_t scaledTextureBytes() const { return scaledBytes_; }
    // Memory the scaled textures may take before the least recently used go.
    static constexpr size_t kScaledBudgetBytes = size_t{128} << 20;

    // Makes the kept frame the place drawing goes to until EndDraw. Returns false when the
    // frame's pixels were not kept (first frame, a new size, a frame texture made anew), so
    // the whole frame must be drawn.
    bool BeginDraw();
    void EndDraw();
    // Whether the last drawn frame is still there to be read and drawn over.
    bool keepsFrame() const { return offscreen() || memoryFrame_ || frame_ != nullptr; }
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
    RenderTarget();
    void ReleaseTextures();
    // A window's kept frame, copied to the screen by Present (nullptr: drawn on the screen).
    SDL_Texture* keptFrame() const { return frame_; }
    // Pictures drawn at another size are scaled with linear filtering (a window, which asks
    // its renderer for it) instead of taking the nearest pixel (the off-screen target).
    bool smoothScaling_ = false;
    SDL_Renderer* renderer_ = nullptr;
    // Frames shown so far (a window counts them in Present).
    int presented_ = 0;
    // The renderer draws on a surface of this target's own that keeps its pixels between
    // presents (a software-drawn window), so no frame texture is made.
    bool memoryFrame_ = false;
    // What AddDrawn collected, for Present to show and clear.
    std::vector<PixelBox> drawnBoxes_;
    // The cache entries the first frame shown has read or written: a picture region it draws at
    // two sizes keeps the first one.
    std::unordered_set<std::string> keptEntries_;

private:
    struct Entry {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* texture = nullptr;  // made when first drawn through the renderer
        // Parts asked about (packed x, y, w, h) and whether they are opaque.
        std::unordered_map<uint64_t, bool> opaqueRegions;
        // Regions asked about and their one colour (no value: more than one).
        std::unordered_map<uint64_t, std::optional<uint32_t>> colourRegions;
    };
    struct ScaledKey {
        uint64_t bitmap;
        int x, y, w, h, width, height, flips;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // instead of the texture, on a target of pixels
        // Whose `pixels` are: scaled here (shared with the writer while it keeps them), or
        // mapped from the cache. Either way only read from.
        std::shared_ptr<SDL_Surface> scaled;
        std::unique_ptr<MappedPixels> mapped;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        bool opaque = false;
    };
    // The entry of a scaled picture, made on first use (nullptr when it cannot be made);
    // `keptOnly`: only when it is already made or can be read from the pixel cache.
    const ScaledEntry* Scaled(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                              int width, int height, bool flipH, bool flipV, bool keepPixels,
                              bool keptOnly = false);
    Entry& EntryFor(const std::shared_ptr<Bitmap>& bitmap);
    void TrimScaled();
    void DropScaled(ScaledEntry& entry);
    std::unordered_map<uint64_t, Entry> textures_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    size_t scaledBytes_ = 0;
    uint64_t useCount_ = 0;
    bool invalid_ = true;
    // A window's frame between presents (offscreen targets keep theirs on their surface).
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    bool frameFailed_ = false;
    // Writes the first frame's scaled copies to the pixel cache beside drawing (made with the
    // first one; writes what is left when the target goes).
    std::unique_ptr<PixelCacheWriter> keptWriter_;
};

}  // namespace qm
