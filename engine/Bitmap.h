#pragma once
// Pixels in memory (an SDL surface in ARGB8888) shared by sprites and rendered text. Each
// bitmap has a process-unique id so render targets can cache a texture per bitmap and drop it
// once the bitmap is gone.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Surface;

namespace qm {

class DecodeJob;
class DecodePool;

// Where a packaged picture's pixels are kept between runs (engine/PixelCache): the stem of its
// cache entries and the packaged file they are checked against. Empty: kept nowhere.
struct KeptPixels {
    std::string entryStem;
    std::string source;
    bool empty() const { return entryStem.empty(); }
};

class Bitmap {
public:
    // Takes ownership of `surface`, converted to ARGB8888 when it is in another format.
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    // A blank (transparent) bitmap.
    static std::shared_ptr<Bitmap> Create(int width, int height);
    // A bitmap of a known size whose pixels `decode` makes the first time they are needed, so
    // a picture nothing draws costs nothing. `decode` returns an ARGB8888 surface of that size
    // (another format or size is converted) or nothing, which leaves the bitmap transparent.
    // Those pixels are only read from once made, so `decode` may share them (the pixel cache's
    // writer holds them until they are written). With `pool`, decoding started ahead runs on
    // its threads (see StartDecoding).
    static std::shared_ptr<Bitmap> Deferred(int width, int height,
                                            std::function<std::shared_ptr<SDL_Surface>()> decode,
                                            KeptPixels kept = {},
                                            std::weak_ptr<DecodePool> pool = {});
    // `surface` owned: freed (SDL_FreeSurface) with its last holder; nothing for nullptr.
    static std::shared_ptr<SDL_Surface> Own(SDL_Surface* surface);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // The pixels; a deferred bitmap decodes them here, once (or waits for StartDecoding's).
    SDL_Surface* surface() const;
    // Starts a deferred bitmap's decoding now, for a picture that will be drawn soon: in its
    // pool's queue, or without a pool on a thread of its own. Without threads it does nothing.
    void StartDecoding();
    // Starts the decoding in its pool of a picture whose pixels are kept nowhere yet (a
    // window's first run): the first frame's pictures decode side by side, not one by one.
    void StartDecodingIfNotKept();
    bool decoded() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour of one pixel, from the top left (channels 0..1, straight alpha); clear
    // outside the bitmap. Decodes a deferred bitmap.
    Color PixelAt(int x, int y) const;
    uint64_t id() const { return id_; }
    // Where copies of these pixels may be kept between runs (a renderer keeps scaled ones).
    const KeptPixels& kept() const { return kept_; }

private:
    explicit Bitmap(SDL_Surface* surface);
    Bitmap(int width, int height, std::function<std::shared_ptr<SDL_Surface>()> decode);
    mutable std::shared_ptr<SDL_Surface> pixels_;
    mutable SDL_Surface* surface_;                                  // pixels_, once there
    mutable std::function<std::shared_ptr<SDL_Surface>()> decode_;  // not started yet
    mutable std::shared_ptr<DecodeJob> job_;                        // started ahead
    mutable std::future<void> ownThread_;  // the job's thread when there is no pool
    std::weak_ptr<DecodePool> pool_;
    bool askedAhead_ = false;  // StartDecodingIfNotKept looked already
    int width_, height_;
    uint64_t id_;
    KeptPixels kept_;
};

}  // namespace qm
