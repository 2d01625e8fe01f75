#include "engine/FramePixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::pixels {

#if defined(__SSE2__)

namespace {

// Pixels are ARGB8888 words: bytes B, G, R, A in memory, so lane 3 of each pixel's four
// 16-bit lanes is its alpha.

// x / 255, rounded down, exactly for every x up to 255 × 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
inline uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}
// Each pixel's alpha lane copied into its four lanes.
inline __m128i SpreadAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
inline __m128i Lanes(Rgba c) {
    return _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
}
const __m128i kAlphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
const __m128i kColourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// A blended fill: the colour premultiplied by its alpha, plus each channel of the pixel
// times (255 - alpha) / 255 (alpha too), each product rounded down.
struct FillBlend {
    Rgba c;
    uint32_t inv;
    uint32_t pr, pg, pb;
    __m128i premul, invLanes;
    explicit FillBlend(Rgba colour) : c(colour), inv(255u - colour.a) {
        pr = c.r * c.a / 255u;
        pg = c.g * c.a / 255u;
        pb = c.b * c.a / 255u;
        premul = _mm_set_epi16(c.a, pr, pg, pb, c.a, pr, pg, pb);
        invLanes = _mm_set1_epi16(static_cast<short>(inv));
    }
    uint32_t One(uint32_t d) const {
        return Pack(Div255(inv * Channel(d, 24)) + c.a, Div255(inv * Channel(d, 16)) + pr,
                    Div255(inv * Channel(d, 8)) + pg, Div255(inv * Channel(d, 0)) + pb);
    }
    __m128i Four(__m128i d) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo =
            _mm_add_epi16(premul, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLanes)));
        const __m128i hi =
            _mm_add_epi16(premul, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invLanes)));
        return _mm_packus_epi16(lo, hi);
    }
};

// A copy blended by the pixels' own alpha, untinted: clear pixels leave the frame, opaque ones
// replace it, and the rest take (s × a) >> 8 + (d × (255 - a)) >> 8 per channel, alpha from
// (sa × 255) >> 8 + (da × (255 - a)) >> 8 (SDL's x86 blender, which divides by 256).
struct CopyBlend {
    static uint32_t One(uint32_t d, uint32_t s) {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        const uint32_t inv = 255 - a;
        auto mix = [&](int shift, uint32_t k) {
            return ((Channel(s, shift) * k) >> 8) + ((Channel(d, shift) * inv) >> 8);
        };
        return Pack(mix(24, 255), mix(16, a), mix(8, a), mix(0, a));
    }
    static __m128i Half(__m128i s, __m128i d) {
        const __m128i a = SpreadAlpha(s);
        const __m128i k = _mm_or_si128(_mm_and_si128(a, kColourLanes), kAlphaLane255);
        const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, k), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
    }
    // Four pixels of the frame at `d`, written only where the copy changes them.
    static void Four(uint32_t* d, __m128i s) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) return;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) return Store(d, s);
        const __m128i f = Load(d);
        const __m128i mixed =
            _mm_packus_epi16(Half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(f, zero)),
                             Half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(f, zero)));
        const __m128i kept =
            _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
        Store(d, _mm_or_si128(_mm_and_si128(clear, f), _mm_andnot_si128(clear, kept)));
    }
};

// A tinted or faded copy, blended or not: each channel times the tint / 255 (alpha times the
// fade / 255); blended, the colour is premultiplied by that alpha and added to each channel
// of the pixel times (255 - alpha) / 255, every product rounded down (SDL's general blitter).
struct CopyTinted {
    Rgba t;
    bool blend;
    __m128i tint;
    CopyTinted(Rgba tintColour, bool blended)
        : t(tintColour), blend(blended), tint(Lanes(tintColour)) {}
    uint32_t One(uint32_t d, uint32_t s) const {
        uint32_t r = Div255(Channel(s, 16) * t.r), g = Div255(Channel(s, 8) * t.g),
                 b = Div255(Channel(s, 0) * t.b), a = Div255(Channel(s, 24) * t.a);
        if (!blend) return Pack(a, r, g, b);
        r = Div255(r * a);
        g = Div255(g * a);
        b = Div255(b * a);
        const uint32_t inv = 255 - a;
        return Pack(a + Div255(inv * Channel(d, 24)), r + Div255(inv * Channel(d, 16)),
                    g + Div255(inv * Channel(d, 8)), b + Div255(inv * Channel(d, 0)));
    }
    __m128i Half(__m128i s, __m128i d, bool mix) const {
        const __m128i tinted = Div255(_mm_mullo_epi16(s, tint));
        if (!mix) return tinted;
        const __m128i a = SpreadAlpha(tinted);
        const __m128i k = _mm_or_si128(_mm_and_si128(a, kColourLanes), kAlphaLane255);
        const __m128i premul = Div255(_mm_mullo_epi16(tinted, k));
        const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(premul, Div255(_mm_mullo_epi16(d, inv)));
    }
    void Four(uint32_t* d, __m128i s) const {
        const __m128i zero = _mm_setzero_si128();
        bool mix = blend;
        if (blend) {
            // Four clear pixels leave the frame as it was (text is mostly clear); four opaque
            // ones drawn unfaded replace it, their premultiplied colour being the tinted one.
            const __m128i alpha = _mm_srli_epi32(s, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
            mix = !(t.a == 255 &&
                    _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF);
        }
        const __m128i f = mix ? Load(d) : zero;
        Store(d,
              _mm_packus_epi16(Half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(f, zero), mix),
                               Half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(f, zero), mix)));
    }
};

template <class Op>
void CopyRows(const Frame& f, const Source& src, int sx, int sy, const PixelBox& box,
              const Op& op) {
    const int w = box.x1 - box.x0;
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(y) * f.stride + box.x0;
        const uint32_t* s =
            src.pixels + static_cast<std::ptrdiff_t>(sy + y - box.y0) * src.stride + sx;
        int i = 0;
        for (; i + 4 <= w; i += 4) op.Four(d + i, Load(s + i));
        for (; i < w; ++i) d[i] = op.One(d[i], s[i]);
    }
}

}  // namespace

void Fill(const Frame& f, PixelBox box, Rgba c) {
    box = box.Intersect(f.clip);
    if (box.empty() || !f.pixels) return;
    const int w = box.x1 - box.x0;
    if (c.a == 255) {
        const uint32_t p = Pack(255, c.r, c.g, c.b);
        for (int y = box.y0; y < box.y1; ++y) {
            uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(y) * f.stride + box.x0;
            std::fill(d, d + w, p);
        }
        return;
    }
    const FillBlend op(c);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(y) * f.stride + box.x0;
        int i = 0;
        for (; i + 4 <= w; i += 4) Store(d + i, op.Four(Load(d + i)));
        for (; i < w; ++i) d[i] = op.One(d[i]);
    }
}

void Copy(const Frame& f, const Source& src, int sx, int sy, int x, int y, int w, int h, Rgba t,
          bool blend) {
    const PixelBox box = PixelBox{x, y, x + w, y + h}.Intersect(f.clip);
    if (box.empty() || !f.pixels || !src.pixels) return;
    // Where in the source the clipped box begins.
    sx += box.x0 - x;
    sy += box.y0 - y;
    const bool plain = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    if (plain && !blend) {
        const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * sizeof(uint32_t);
        for (int row = box.y0; row < box.y1; ++row)
            std::memcpy(
                f.pixels + static_cast<std::ptrdiff_t>(row) * f.stride + box.x0,
                src.pixels + static_cast<std::ptrdiff_t>(sy + row - box.y0) * src.stride + sx,
                bytes);
        return;
    }
    if (plain)
        CopyRows(f, src, sx, sy, box, CopyBlend{});
    else
        CopyRows(f, src, sx, sy, box, CopyTinted(t, blend));
}

#else

void Fill(const Frame&, PixelBox, Rgba) {}
void Copy(const Frame&, const Source&, int, int, int, int, int, int, Rgba, bool) {}

#endif

}  // namespace qm::pixels
