/*
 * Makes bitmaps from finished SDL surfaces, or from a decode function that runs when pixels are
 * first needed. A deferred bitmap moves one way: decode_ holds the work, StartDecoding may hand it
 * to job_, and surface() collects the result and empties both. These steps change members without
 * a lock, so calls on one bitmap belong on one thread.
 */
#include "engine/Bitmap.h"

#include <SDL.h>

#include "engine/DecodePool.h"
#include "engine/Portability.h"

#include <atomic>
#include <cstring>
#include <filesystem>

namespace qm {

namespace {
// Atomic, so bitmaps made on different threads still get different ids.
std::atomic<uint64_t> gNextBitmapId{1};
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The conversion made a second surface, so the given one is freed even if that failed; the
        // caller must not use it afterwards.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Bitmap>(new Bitmap(surface));
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height) {
    // Sizes below 1 are raised: Create(0, 5) gives 1 x 5.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, width < 1 ? 1 : width, height < 1 ? 1 : height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Bitmap>(new Bitmap(s));
}

std::shared_ptr<SDL_Surface> Bitmap::Own(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

std::shared_ptr<Bitmap> Bitmap::Deferred(int width, int height,
                                         std::function<std::shared_ptr<SDL_Surface>()> decode,
                                         KeptPixels kept, std::weak_ptr<DecodePool> pool) {
    std::shared_ptr<Bitmap> b(
        new Bitmap(width < 1 ? 1 : width, height < 1 ? 1 : height, std::move(decode)));
    b->kept_ = std::move(kept);
    b->pool_ = std::move(pool);
    return b;
}

Bitmap::Bitmap(SDL_Surface* surface)
    : pixels_(Own(surface)),
      surface_(surface),
      width_(surface->w),
      height_(surface->h),
      id_(gNextBitmapId++) {}

Bitmap::Bitmap(int width, int height, std::function<std::shared_ptr<SDL_Surface>()> decode)
    : surface_(nullptr),
      decode_(std::move(decode)),
      width_(width),
      height_(height),
      id_(gNextBitmapId++) {}

Bitmap::~Bitmap() {
    // The job is dropped first, then its own thread is waited for, so that thread never outlives
    // the bitmap.
    if (job_) job_->Drop();
    if (ownThread_.valid()) ownThread_.wait();
}

void Bitmap::StartDecoding() {
#if QM_HAVE_THREADS
    if (surface_ || !decode_ || job_) return;
    job_ = std::make_shared<DecodeJob>(std::move(decode_));
    // A moved-from std::function may still test as set; surface() and the guard above rely on it
    // being empty.
    decode_ = nullptr;
    // The thread's lambda shares the job and holds no pointer to the bitmap.
    if (const auto pool = pool_.lock())
        pool->Post(job_);
    else
        ownThread_ = std::async(std::launch::async, [job = job_] { job->RunIfWaiting(); });
#endif
}

void Bitmap::StartDecodingIfNotKept() {
    // Every frame drawn whole asks again while the picture is drawn from kept scaled copies
    // (never decoded): the disk is asked once.
    if (askedAhead_ || surface_ || !decode_ || job_) return;
    askedAhead_ = true;
#if QM_HAVE_THREADS
    if (pool_.expired()) return;
    std::error_code ec;
    // A failed disk check counts as not kept, so decoding starts.
    if (!kept_.empty() && std::filesystem::exists(kept_.entryStem + ".argb", ec)) return;
    StartDecoding();
#endif
}

SDL_Surface* Bitmap::surface() const {
    if (surface_) return surface_;
    std::shared_ptr<SDL_Surface> made = job_ ? job_->Take() : decode_ ? decode_() : nullptr;
    if (ownThread_.valid()) ownThread_.wait();
    job_.reset();
    decode_ = nullptr;
    if (made && made->format->format != SDL_PIXELFORMAT_ARGB8888)
        made = Own(SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Sprites were cut from the announced size: anything else draws as a blank of that size.
    if (made && (made->w != width_ || made->h != height_)) made.reset();
    // Also reached when decoding gave nothing. If even the blank fails, surface_ stays null and
    // the next call tries only a blank again.
    if (!made) {
        made =
            Own(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (made) SDL_FillRect(made.get(), nullptr, 0);
    }
    pixels_ = std::move(made);
    surface_ = pixels_.get();
    return surface_;
}

Color Bitmap::PixelAt(int x, int y) const {
    SDL_Surface* pixels = surface();
    if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return Color::Clear();
    const bool locked = SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) == 0;
    // Rows are pitch bytes apart, which can exceed width * 4.
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    uint32_t argb = 0;
    std::memcpy(&argb, row + x * 4, sizeof argb);
    if (locked) SDL_UnlockSurface(pixels);
    // For example, 0x80FF0000 gives red 1, green and blue 0, and alpha 128/255, about 0.5.
    auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace qm
