// Fills and copies written straight into a frame's pixels give exactly the pixels of SDL's
// software renderer doing the same fill or copy: opaque and translucent colours, pictures with
// clear, opaque and translucent pixels, tinted and faded, blended or not, clipped, and at
// widths that are not a multiple of four.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/FramePixels.h"

namespace qm {
namespace {

using pixels::Rgba;

constexpr int kW = 67, kH = 45;

// A frame of varied pixels (some opaque, some not) with a software renderer on it.
struct Frame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Frame() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::mt19937 random(11);
        auto* p = static_cast<uint32_t*>(surface->pixels);
        for (int i = 0; i < kW * kH; ++i) p[i] = random() | (i % 3 == 0 ? 0xFF000000u : 0u);
    }
    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    pixels::Frame Pixels(PixelBox clip) const {
        return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, clip};
    }
    std::vector<uint32_t> Read() const {
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return {p, p + kW * kH};
    }
};

// A picture whose rows hold runs of clear and of opaque pixels (whole groups of four and
// less) and translucent pixels of every kind.
SDL_Surface* Picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(5);
    auto* p = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = random();
            if (y % 4 == 0 || x % 7 == 0) v |= 0xFF000000u;
            if (y % 4 == 1 || x % 11 == 0) v &= 0x00FFFFFFu;
            p[y * w + x] = v;
        }
    return s;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::string& first) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && n++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "at %zu, %zu: %08X instead of %08X", i % kW, i / kW,
                          b[i], a[i]);
            first = text;
        }
    return n;
}

struct Clip {
    const char* name;
    bool on;
    SDL_Rect rect;
};
const Clip kClips[] = {{"Unclipped", false, {}}, {"Clipped", true, {5, 3, 50, 31}}};

// A case's name: its operation's, then its clip's.
const auto CaseName = [](const auto& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
};

struct FillCase {
    const char* name;
    Rgba colour;
};
const FillCase kFills[] = {
    {"Opaque", {200, 17, 99, 255}}, {"AlmostOpaque", {12, 250, 130, 254}},
    {"Dim", {20, 16, 28, 153}},     {"Half", {255, 255, 255, 128}},
    {"Faint", {90, 200, 40, 1}},    {"Clear", {255, 0, 255, 0}},
    {"Black", {0, 0, 0, 77}},       {"White", {255, 255, 255, 200}},
};

class FramePixelsFill : public ::testing::TestWithParam<std::tuple<FillCase, Clip>> {};

TEST_P(FramePixelsFill, GivesTheRenderersPixels) {
    if (!pixels::kFramePixels) GTEST_SKIP() << "the renderer draws everything here";
    const auto& [fill, clip] = GetParam();
    Frame sdl, ours;
    // Reaching outside the frame on the left and the top.
    const SDL_Rect box{-3, -2, 61, 40};
    SDL_RenderSetClipRect(sdl.renderer, clip.on ? &clip.rect : nullptr);
    SDL_SetRenderDrawBlendMode(sdl.renderer,
                               fill.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl.renderer, fill.colour.r, fill.colour.g, fill.colour.b,
                           fill.colour.a);
    SDL_RenderFillRect(sdl.renderer, &box);
    PixelBox within{0, 0, kW, kH};
    if (clip.on)
        within = within.Intersect(
            {clip.rect.x, clip.rect.y, clip.rect.x + clip.rect.w, clip.rect.y + clip.rect.h});
    pixels::Fill(ours.Pixels(within), {box.x, box.y, box.x + box.w, box.y + box.h}, fill.colour);
    std::string first;
    EXPECT_EQ(Differing(sdl.Read(), ours.Read(), first), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Colours, FramePixelsFill,
                         ::testing::Combine(::testing::ValuesIn(kFills),
                                            ::testing::ValuesIn(kClips)),
                         CaseName);

struct CopyCase {
    const char* name;
    Rgba tint;
    bool blend;
};
const CopyCase kCopies[] = {
    {"Plain", {255, 255, 255, 255}, false},
    {"Blended", {255, 255, 255, 255}, true},
    {"TintedBlended", {208, 253, 241, 255}, true},
    {"FadedBlended", {255, 255, 255, 128}, true},
    {"TintedFadedBlended", {10, 20, 30, 40}, true},
    {"AlmostWhiteBlended", {255, 254, 255, 255}, true},
    {"ClearBlended", {255, 255, 255, 0}, true},
    {"BlackBlended", {0, 0, 0, 255}, true},
    {"Tinted", {203, 247, 255, 255}, false},
    {"Faded", {255, 255, 255, 99}, false},
};

class FramePixelsCopy : public ::testing::TestWithParam<std::tuple<CopyCase, Clip>> {};

TEST_P(FramePixelsCopy, GivesTheRenderersPixels) {
    if (!pixels::kFramePixels) GTEST_SKIP() << "the renderer draws everything here";
    const auto& [copy, clip] = GetParam();
    SDL_Surface* picture = Picture(53, 37);
    Frame sdl, ours;
    // A region of the picture, landing partly outside the frame on the right and the bottom.
    const SDL_Rect from{2, 1, 45, 33}, to{29, 17, 45, 33};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, picture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureColorMod(texture, copy.tint.r, copy.tint.g, copy.tint.b);
    SDL_SetTextureAlphaMod(texture, copy.tint.a);
    SDL_SetTextureBlendMode(texture, copy.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(sdl.renderer, clip.on ? &clip.rect : nullptr);
    SDL_RenderCopy(sdl.renderer, texture, &from, &to);
    PixelBox within{0, 0, kW, kH};
    if (clip.on)
        within = within.Intersect(
            {clip.rect.x, clip.rect.y, clip.rect.x + clip.rect.w, clip.rect.y + clip.rect.h});
    pixels::Copy(ours.Pixels(within), {static_cast<const uint32_t*>(picture->pixels), 53}, from.x,
                 from.y, to.x, to.y, to.w, to.h, copy.tint, copy.blend);
    std::string first;
    EXPECT_EQ(Differing(sdl.Read(), ours.Read(), first), 0) << first;
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(Tints, FramePixelsCopy,
                         ::testing::Combine(::testing::ValuesIn(kCopies),
                                            ::testing::ValuesIn(kClips)),
                         CaseName);

}  // namespace
}  // namespace qm
