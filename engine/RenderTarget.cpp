/*
 * Turns bitmaps into textures or scaled pixels on first request, caches them, and keeps a window's
 * frame in a texture between presents. TextureFor, RegionOpaque and RegionColour share one entry
 * per bitmap id, while the scaled variants go through Scaled, which looks in its map, then in the
 * pixel cache on disk, then scales. Entries hold bitmaps weakly, so SweepTextures can drop those
 * whose bitmap is gone, and TrimScaled bounds the memory of scaled copies. Drawing to a window's
 * frame texture goes between BeginDraw and EndDraw.
 */
#include "engine/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/PixelCache.h"

namespace qm {

// SDL frees a renderer's textures along with it, so a derived class that destroys the renderer in
// its own destructor has to call ReleaseTextures before that. The call here then finds empty maps
// and a null frame_ and does nothing.
RenderTarget::~RenderTarget() {
    ReleaseTextures();
}

RenderTarget::RenderTarget() = default;

void RenderTarget::ReleaseTextures() {
    for (auto& [id, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    for (auto& [key, entry] : scaled_) DropScaled(entry);
    scaled_.clear();
    scaledBytes_ = 0;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
}

void RenderTarget::OutputSize(int& width, int& height) const {
    // Both sizes are zeroed first, so without a renderer the caller reads 0 x 0 instead of stale
    // values.
    width = height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

namespace {
// Whether every pixel of the rectangle `r` of an ARGB8888 surface has full alpha.
bool AllOpaque(SDL_Surface* s, SDL_Rect r) {
    const SDL_Rect whole{0, 0, s ? s->w : 0, s ? s->h : 0};
    // The intersection is written back into `r`, which keeps the loops inside the surface. A
    // rectangle wholly outside it, or an empty one, counts as not opaque.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || !SDL_IntersectRect(&r, &whole, &r))
        return false;
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    bool opaque = true;
    for (int y = r.y; y < r.y + r.h && opaque; ++y) {
        // Pitch is in bytes and may exceed w * 4, so the row is found on a byte pointer before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        // ANDing a row together keeps an alpha bit only if every pixel has it: 0xFF with 0x80
        // leaves 0x80, which fails the test below. One test per row then replaces one per pixel.
        uint32_t all = 0xFF000000u;
        for (int x = r.x; x < r.x + r.w; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    if (locked) SDL_UnlockSurface(s);
    return opaque;
}
bool AllOpaque(SDL_Surface* s) {
    return s && AllOpaque(s, {0, 0, s->w, s->h});
}
// The rectangle `source` of `pixels` scaled to `width` x `height` and mirrored, as a new
// surface; nullptr (logged) when it cannot be made.
SDL_Surface* ScaledPart(SDL_Surface* pixels, const SDL_Rect& source, int width, int height,
                        bool flipH, bool flipV, bool linear) {
    if (!pixels) return nullptr;
    // A rectangle reaching outside the picture is cut to it and still fills the whole size, as a
    // renderer's copy of such a rectangle does.
    SDL_Rect region = source;
    const SDL_Rect whole{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(&region, &whole, &region)) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(pixels, &mode);
    // With blending on, the copy would mix into the empty target and darken see-through pixels:
    // 0x80FFFFFF would arrive as about 0x80808080. The surface belongs to the bitmap, so its own
    // mode is put back right after the scaling, before the result is checked.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    const int scaledOk = linear ? SDL_SoftStretchLinear(pixels, &region, out, nullptr)
                                : SDL_BlitScaled(pixels, &region, out, nullptr);
    SDL_SetSurfaceBlendMode(pixels, mode);
    if (scaledOk != 0) {
        Log::Error(std::string("Renderer: cannot scale a picture: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    // Mirroring works on the scaled copy, so the bitmap's surface is never changed.
    if (flipH || flipV) {
        auto* base = static_cast<uint8_t*>(out->pixels);
        if (flipV)
            for (int y = 0; y < height / 2; ++y) {
                uint8_t* a = base + y * out->pitch;
                uint8_t* b = base + (height - 1 - y) * out->pitch;
                for (int i = 0; i < width * 4; ++i) std::swap(a[i], b[i]);
            }
        if (flipH)
            for (int y = 0; y < height; ++y) {
                // Reversed as 32-bit pixels, since reversing bytes would also turn round the
                // channels within each pixel.
                auto* row = reinterpret_cast<uint32_t*>(base + y * out->pitch);
                std::reverse(row, row + width);
            }
    }
    return out;
}
}  // namespace

// The target owns the returned texture, so callers must not destroy it. After a failure the
// entry's texture stays null, and the next call tries again.
SDL_Texture* RenderTarget::TextureFor(const std::shared_ptr<Bitmap>& bitmap) {
    if (!bitmap || !renderer_) return nullptr;
    Entry& entry = EntryFor(bitmap);
    if (entry.texture) return entry.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, bitmap->surface());
    if (!t) {
        Log::Error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entry.texture = t;
    return t;
}

RenderTarget::Entry& RenderTarget::EntryFor(const std::shared_ptr<Bitmap>& bitmap) {
    Entry& entry = textures_[bitmap->id()];
    // A default weak_ptr counts as expired, so this also binds an entry the line above has just
    // made. Holding the bitmap weakly keeps the cache from prolonging its life.
    if (entry.bitmap.expired()) entry.bitmap = bitmap;
    return entry;
}

namespace {
uint64_t RegionKey(const SDL_Rect& source) {
    // Packs 16 bits of each value, so {1, 2, 3, 4} becomes 0x0001000200030004. The mask stops a
    // negative x or y from spilling sign bits into its neighbours: -1 is stored as 0xFFFF.
    return (static_cast<uint64_t>(source.x & 0xFFFF) << 48) |
           (static_cast<uint64_t>(source.y & 0xFFFF) << 32) |
           (static_cast<uint64_t>(source.w & 0xFFFF) << 16) |
           static_cast<uint64_t>(source.h & 0xFFFF);
}
// The one colour of every pixel of the rectangle `r` of an ARGB8888 surface, if it has one.
std::optional<uint32_t> OneColour(SDL_Surface* s, SDL_Rect r) {
    const SDL_Rect whole{0, 0, s ? s->w : 0, s ? s->h : 0};
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || !SDL_IntersectRect(&r, &whole, &r))
        return std::nullopt;
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    auto row = [s](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 static_cast<size_t>(y) * s->pitch);
    };
    // The intersection above is not empty, so this first pixel exists.
    const uint32_t first = row(r.y)[r.x];
    bool one = true;
    for (int y = r.y; y < r.y + r.h && one; ++y) {
        const uint32_t* p = row(y);
        for (int x = r.x; x < r.x + r.w; ++x) one &= p[x] == first;
    }
    if (locked) SDL_UnlockSurface(s);
    return one ? std::optional<uint32_t>(first) : std::nullopt;
}
}  // namespace

bool RenderTarget::RegionOpaque(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source) {
    if (!bitmap || !renderer_) return false;
    auto& regions = EntryFor(bitmap).opaqueRegions;
    const uint64_t key = RegionKey(source);
    // A stored false is an answer too. Nothing recomputes it while the entry lives, so pixels
    // changed after the first question go unnoticed.
    if (auto at = regions.find(key); at != regions.end()) return at->second;
    return regions[key] = AllOpaque(bitmap->surface(), source);
}

bool RenderTarget::RegionColour(const std::shared_ptr<Bitmap>& bitmap, const SDL_Rect& source,
                                uint32_t& colour) {
    if (!bitmap || !renderer_) return false;
    auto& regions = EntryFor(bitmap).colourRegions;
    const uint64_t key = RegionKey(source);
    auto at = regions.find(key);
    // A region of several colours is stored as an empty optional, so it is not scanned again;
    // KeptScaledPixels also takes the key's presence as "already examined". `colour` is left
    // untouched when the result is false.
    if (at == regions.end()) at = regions.emplace(key, OneColour(bitmap->surface(), source)).first;
    if (at->second) colour = *at->second;
    return at->second.has_value();
}

size_t RenderTarget::ScaledKeyHash::operator()(const ScaledKey& k) const {
    uint64_t h = k.bitmap * 0x9e3779b97f4a7c15ull;
    // Multiplying after each xor makes the order of fields count, so swapped x and y normally hash
    // apart. The cast keeps a negative value from sign-extending over the upper half. A collision
    // costs only time, because ScaledKey compares every field.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flips})
        h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h);
}

SDL_Texture* RenderTarget::ScaledTextureFor(const std::shared_ptr<Bitmap>& bitmap,
                                            const SDL_Rect& source, int width, int height,
                                            bool flipH, bool flipV, bool* opaque) {
    const ScaledEntry* e = Scaled(bitmap, source, width, height, flipH, flipV, false);
    if (opaque) *opaque = e && e->opaque;
    return e ? e->texture : nullptr;
}

SDL_Surface* RenderTarget::ScaledPixelsFor(const std::shared_ptr<Bitmap>& bitmap,
                                           const SDL_Rect& source, int width, int height,
                                           bool flipH, bool flipV, bool* opaque) {
    const ScaledEntry* e = Scaled(bitmap, source, width, height, flipH, flipV, true);
    if (opaque) *opaque = e && e->opaque;
    return e ? e->pixels : nullptr;
}

SDL_Surface* RenderTarget::KeptScaledPixels(const std::shared_ptr<Bitmap>& bitmap,
                                            const SDL_Rect& source, int width, int height,
                                            bool flipH, bool flipV, bool* opaque) {
    // Any stored colour answer, even "more than one", ends the attempt, as does a picture already
    // decoded. Asking never decodes the bitmap, but it may leave an empty entry for it in
    // textures_.
    if (!bitmap || bitmap->decoded() || bitmap->kept().empty() ||
        EntryFor(bitmap).colourRegions.count(RegionKey(source)))
        return nullptr;
    const ScaledEntry* e = Scaled(bitmap, source, width, height, flipH, flipV, true, true);
    if (opaque) *opaque = e && e->opaque;
    return e ? e->pixels : nullptr;
}

// The returned entry belongs to the cache and holds only until a later call trims it or the bitmap
// is swept, so callers should use its texture or pixels at once.
const RenderTarget::ScaledEntry* RenderTarget::Scaled(const std::shared_ptr<Bitmap>& bitmap,
                                                      const SDL_Rect& source, int width, int height,
                                                      bool flipH, bool flipV, bool keepPixels,
                                                      bool keptOnly) {
    if (!bitmap || !renderer_ || width <= 0 || height <= 0) return nullptr;
    // The last field packs three flags: flipH with keepPixels gives 1 + 4 = 5. A texture and
    // pixels of the same picture are therefore separate entries. smoothScaling_ is not in the key,
    // so it has to be settled before the first scaled picture is made.
    const ScaledKey key{bitmap->id(), source.x, source.y, source.w,
                        source.h,     width,    height,   flipH + 2 * flipV + 4 * keepPixels};
    // Serves as a clock for TrimScaled: each request past the checks gets a higher number, and a
    // hit restamps its entry.
    ++useCount_;
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUse = useCount_;
        return &it->second;
    }
    // The first frame a window shows keeps the copies it scales, so the next start reads them
    // at the size they are drawn instead of reading and scaling whole pictures; later frames
    // (panels, a window being resized) keep nothing.
    const KeptPixels& kept = bitmap->kept();
    const bool keep = presented_ == 0 && !kept.empty();
    std::string entry;
    SDL_Surface* out = nullptr;
    // A kept copy is only read from, so its pixels stay in the file's mapping.
    std::unique_ptr<MappedPixels> mapped;
    bool firstOfEntry = false;
    if (keep) {
        // The name carries region, mirroring and filtering but not the drawn size, which is why
        // two sizes of one region compete for a single entry.
        entry = PixelCache::ScaledEntry(kept.entryStem, source.x, source.y, source.w, source.h,
                                        flipH + 2 * flipV, smoothScaling_);
        mapped = MappedPixels::Map(entry, kept.source, width, height);
        if (mapped) out = mapped->surface();
        // Leaves before the insert below, so a probe that found nothing does not claim the entry,
        // and the full request that follows can still write it.
        if (!out && keptOnly) return nullptr;
        // A region drawn at a second size (two bars of one nine-slice picture) is scaled and not
        // kept: replacing the first size would make every start write both again.
        firstOfEntry = keptEntries_.insert(entry).second;
    }
    if (!out) {
        if (keptOnly) return nullptr;
        out = ScaledPart(bitmap->surface(), source, width, height, flipH, flipV, smoothScaling_);
        if (!out) return nullptr;
        if (firstOfEntry) {
            if (!keptWriter_) keptWriter_ = std::make_unique<PixelCacheWriter>();
            keptWriter_->Write(entry, kept.source, out);
        }
    }
    // Judged on the scaled pixels, and before the texture branch below gives them up.
    const bool full = AllOpaque(out);
    SDL_Texture* t = nullptr;
    if (!keepPixels) {
        t = SDL_CreateTextureFromSurface(renderer_, out);
        if (!mapped) SDL_FreeSurface(out);
        mapped.reset();
        out = nullptr;
        if (!t) {
            Log::Error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    // Widened before multiplying, so the product is not computed in int. A 512 x 256 copy counts
    // 524288 bytes, and 256 of those fill the budget.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    ScaledEntry& made = scaled_[key] = {bitmap, t, out, std::move(mapped), bytes, useCount_, full};
    scaledBytes_ += bytes;
    // The new entry has the highest lastUse, so trimming removes others first and stops at one.
    // Erasing from an unordered_map leaves references to the remaining elements valid, so `made`
    // can still be returned.
    TrimScaled();
    return &made;
}

// Leaves the entry's pointers as they were, so the caller must erase it or clear the map straight
// away. A second call on the same entry would also subtract its bytes twice.
void RenderTarget::DropScaled(ScaledEntry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels && !e.mapped) SDL_FreeSurface(e.pixels);
    e.mapped.reset();
    scaledBytes_ -= e.bytes;
}

void RenderTarget::TrimScaled() {
    // The one just made is the most recent, so it stays even when it alone is over the budget.
    while (scaledBytes_ > kScaledBudgetBytes && scaled_.size() > 1) {
        auto oldest = scaled_.begin();
        // Every removal scans the whole map for the smallest lastUse; no sorted order is
        // maintained on hits.
        for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        DropScaled(oldest->second);
        scaled_.erase(oldest);
    }
}

void RenderTarget::SweepTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.bitmap.expired()) {
            // The entry holds a bare pointer, so the texture has to be destroyed before the erase,
            // which yields the next element.
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.bitmap.expired()) {
            DropScaled(it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RenderTarget::BeginDraw() {
    if (!renderer_) return false;
    // The surface keeps what was drawn on it (a new one comes with Invalidate).
    if (offscreen() || memoryFrame_) return true;
    // Nothing in this class resets the flag, so after one failure the target keeps drawing
    // straight to the screen and the warning appears once.
    if (frameFailed_) return false;
    int w = 0, h = 0;
    OutputSize(w, h);
    // A window going from 800 x 600 to 1024 x 768 fails this test, gets a new texture with
    // undefined contents, and the caller is told to draw everything.
    const bool kept = frame_ && w == frameW_ && h == frameH_;
    if (!kept) {
        if (frame_) SDL_DestroyTexture(frame_);
        // An output size of 0 still gets a 1 x 1 texture, while frameW_ and frameH_ record the
        // real 0, so the next call at that size matches and does not make it again.
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, w), std::max(1, h));
        if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        frameW_ = w;
        frameH_ = h;
    }
    if (!frame_ || SDL_SetRenderTarget(renderer_, frame_) != 0) {
        // Without a frame texture every frame is drawn whole on the screen.
        Log::Warning(std::string("Renderer: no frame texture, every frame is drawn whole: ") +
                     SDL_GetError());
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        frameFailed_ = true;
        return false;
    }
    // Whether this is true or false, the renderer now draws into frame_, so EndDraw is needed in
    // both cases.
    return kept;
}

void RenderTarget::EndDraw() {
    // Null selects the renderer's default target. Without a frame texture BeginDraw redirected
    // nothing, so there is nothing to undo.
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
}

Picture RenderTarget::ReadPixels() const {
    Picture p;
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return p;
    // After a resize the kept frame still has the old size, so the result is an empty picture
    // until a frame is drawn at the new one.
    if (frame_ && (w != frameW_ || h != frameH_)) return p;
    p.width = w;
    p.height = h;
    // Rows are packed with no padding: 100 x 50 takes 15000 bytes, read with a pitch of 300.
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    // SDL reads from the current target, so the frame is selected for the read and the default one
    // afterwards, even if reading failed. Calling this between BeginDraw and EndDraw would send
    // the rest of the drawing to the screen.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, p.rgb.data(), w * 3);
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return p;
}

}  // namespace qm
