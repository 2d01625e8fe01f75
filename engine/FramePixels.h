#pragma once
// Fills and copies written straight into the pixels of a frame kept in memory (ARGB8888, the
// off-screen target's surface), with the very arithmetic of SDL's software renderer for the
// same fill or copy: a frame has the same pixels whichever of the two draws it. SDL takes a
// generic per-pixel path for a blended fill and for a tinted or faded copy, several times
// slower than these loops, which work on four pixels at a time.
//
// Only where SSE2 is there (`kFramePixels`): SDL's x86 blender is the one these loops
// reproduce, and the tests compare them with it; elsewhere the renderer draws everything.

#include <cstdint>

#include "engine/PixelBox.h"

namespace qm::pixels {

#if defined(__SSE2__)
inline constexpr bool kFramePixels = true;
#else
inline constexpr bool kFramePixels = false;
#endif

// The pixels drawn into and the box drawing may touch (the renderer's clip within the frame).
struct Frame {
    uint32_t* pixels = nullptr;
    int stride = 0;  // pixels from one row to the next
    PixelBox clip;
};

// Pixels read by a copy.
struct Source {
    const uint32_t* pixels = nullptr;
    int stride = 0;
};

// A colour's channels, 0..255, as a renderer's draw colour or a texture's colour and alpha
// modulation.
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Fills `box`, cut to the clip, with `colour`: an opaque colour replaces the pixels, any other
// is blended over them (SDL's fill in its blend mode).
void Fill(const Frame& frame, PixelBox box, Rgba colour);

// Copies the `w` × `h` pixels of `source` from (sx, sy) to (x, y), cut to the clip, tinted by
// the colour and faded by its alpha (SDL's colour and alpha modulation). With `blend` they are
// blended over the frame (SDL's blend mode), else they replace it (no blending).
void Copy(const Frame& frame, const Source& source, int sx, int sy, int x, int y, int w, int h,
          Rgba tint, bool blend);

}  // namespace qm::pixels
