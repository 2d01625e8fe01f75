#include "engine/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

bool IsDigitLike(uint32_t cp) {
    return (cp >= '0' && cp <= '9') || cp == '%' || cp == '+';
}

bool IsCjk(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Characters a line should not start with.
bool NoBreakBefore(uint32_t cp) {
    static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x300D, 0x300F,
                                     0xFF01, 0xFF1F, 0x30FC, 0xFF09, '!',    '?',
                                     '.',    ',',    ')',    ':',    ';'};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

struct Glyph {
    uint32_t cp;
    FontFace face;
    bool rtl;
};

// Font and direction of every character of one paragraph.
std::vector<Glyph> Classify(const std::vector<uint32_t>& cps, bool& paragraphRtl) {
    FontLibrary& fonts = FontLibrary::Shared();
    paragraphRtl = false;
    FontFace context = FontFace::Latin;
    for (uint32_t cp : cps) {
        if (!FontLibrary::IsCommon(cp)) {
            paragraphRtl = FontLibrary::IsRightToLeft(cp);
            context = fonts.FaceFor(cp, FontFace::Latin);
            break;
        }
    }
    std::vector<Glyph> out;
    out.reserve(cps.size());
    bool dir = paragraphRtl;
    for (uint32_t cp : cps) {
        Glyph g{cp, context, dir};
        if (!FontLibrary::IsCommon(cp)) {
            g.rtl = FontLibrary::IsRightToLeft(cp);
            g.face = fonts.FaceFor(cp, context);
        } else if (IsDigitLike(cp)) {
            // Digits read left to right, also inside Arabic.
            g.rtl = false;
            g.face = fonts.FaceFor(cp, context == FontFace::Arabic ? FontFace::Latin : context);
        } else {
            g.face = fonts.FaceFor(cp, context);
            if (g.face == FontFace::Arabic) g.rtl = true;
        }
        if (g.face == FontFace::Arabic) g.rtl = true;
        if (g.face != FontFace::Arabic && !FontLibrary::IsCommon(cp)) g.rtl = false;
        context = g.face;
        dir = g.rtl;
        out.push_back(g);
    }
    return out;
}

int RunWidth(FontFace face, const std::string& utf8, int size, bool bold) {
    TTF_Font* font = FontLibrary::Shared().Get(face, size, bold);
    int w = 0, h = 0;
    if (font && !utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return w;
}

// Runs of equal font and direction, in visual order.
TextLineInfo MakeLine(const std::vector<Glyph>& glyphs, size_t begin, size_t end, bool rtl,
                      int size, bool bold) {
    TextLineInfo line;
    line.rightToLeft = rtl;
    // Trailing spaces do not count for the line's width or alignment.
    while (end > begin && glyphs[end - 1].cp == ' ') --end;
    for (size_t i = begin; i < end;) {
        TextRunInfo run;
        run.face = glyphs[i].face;
        run.rightToLeft = glyphs[i].rtl;
        size_t j = i;
        while (j < end && glyphs[j].face == run.face && glyphs[j].rtl == run.rightToLeft)
            AppendUtf8(run.utf8, glyphs[j++].cp);
        run.width = RunWidth(run.face, run.utf8, size, bold);
        line.width += run.width;
        line.runs.push_back(std::move(run));
        i = j;
    }
    if (rtl) std::reverse(line.runs.begin(), line.runs.end());
    return line;
}

int LineHeight(const TextBlock& block, int size, bool bold, float spacing, int* ascentOut) {
    FontLibrary& fonts = FontLibrary::Shared();
    int ascent = 0, descent = 0;
    bool used[kFontFaceCount] = {true, false, false};
    for (const auto& l : block.lines)
        for (const auto& r : l.runs) used[static_cast<int>(r.face)] = true;
    for (int f = 0; f < kFontFaceCount; ++f) {
        if (!used[f]) continue;
        if (TTF_Font* font = fonts.Get(static_cast<FontFace>(f), size, bold)) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
        }
    }
    if (ascentOut) *ascentOut = ascent;
    return std::max(1, static_cast<int>((ascent + descent) * spacing + 0.5f));
}

}  // namespace

TextBlock TextLayout::Layout(std::string_view text, const TextStyle& style, int size) {
    TextBlock block;
    block.pixelSize = size;
    const std::vector<uint32_t> all = DecodeUtf8(text);
    size_t start = 0;
    bool first = true;
    while (start <= all.size()) {
        size_t nl = start;
        while (nl < all.size() && all[nl] != '\n') ++nl;
        std::vector<uint32_t> para(all.begin() + start, all.begin() + nl);
        bool rtl = false;
        std::vector<Glyph> glyphs = Classify(para, rtl);
        if (first) block.rightToLeft = rtl;
        first = false;
        // Break opportunities: after a space, and between Japanese characters.
        std::vector<size_t> units;  // start index of every unbreakable unit
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const bool after = i > 0 && (glyphs[i - 1].cp == ' ' ||
                                         (IsCjk(glyphs[i - 1].cp) || IsCjk(glyphs[i].cp)));
            if (i == 0 || (after && !NoBreakBefore(glyphs[i].cp) && glyphs[i].cp != ' '))
                units.push_back(i);
        }
        units.push_back(glyphs.size());
        if (!style.wrap || style.boxWidth <= 0 || units.size() <= 2) {
            block.lines.push_back(MakeLine(glyphs, 0, glyphs.size(), rtl, size, style.bold));
        } else {
            size_t lineStart = 0;
            for (size_t u = 1; u + 1 < units.size(); ++u) {
                TextLineInfo trial =
                    MakeLine(glyphs, lineStart, units[u + 1], rtl, size, style.bold);
                if (trial.width > style.boxWidth) {
                    block.lines.push_back(
                        MakeLine(glyphs, lineStart, units[u], rtl, size, style.bold));
                    lineStart = units[u];
                }
            }
            block.lines.push_back(
                MakeLine(glyphs, lineStart, glyphs.size(), rtl, size, style.bold));
        }
        if (nl >= all.size()) break;
        start = nl + 1;
    }
    for (const auto& l : block.lines) block.width = std::max(block.width, l.width);
    const int lh = LineHeight(block, size, style.bold, style.lineSpacing, nullptr);
    block.height = lh * static_cast<int>(block.lines.size());
    return block;
}

TextBlock TextLayout::Measure(std::string_view text, const TextStyle& style) {
    if (!style.bestFit) return Layout(text, style, style.pixelSize);
    auto fits = [&](const TextBlock& b) {
        return (style.boxWidth <= 0 || b.width <= style.boxWidth) &&
               (style.boxHeight <= 0 || b.height <= style.boxHeight);
    };
    int lo = std::max(1, style.minPixelSize), hi = std::max(lo, style.maxPixelSize);
    TextBlock best = Layout(text, style, lo);
    if (!fits(best)) return best;
    // The largest size that fits.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        TextBlock b = Layout(text, style, mid);
        if (fits(b)) {
            lo = mid;
            best = std::move(b);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

TextBlock TextLayout::Render(std::string_view text, const TextStyle& style) {
    TextBlock block = Measure(text, style);
    if (block.width <= 0 || block.height <= 0) return block;
    int ascent = 0;
    const int lh = LineHeight(block, block.pixelSize, style.bold, style.lineSpacing, &ascent);
    const int lineBox = LineHeight(block, block.pixelSize, style.bold, 1, nullptr);
    const int top = (lh - lineBox) / 2;
    block.bitmap = Bitmap::Create(block.width, block.height);
    if (!block.bitmap) return block;
    SDL_Surface* dst = block.bitmap->surface();
    std::vector<uint8_t> coverage(static_cast<size_t>(block.width) * block.height, 0);
    FontLibrary& fonts = FontLibrary::Shared();
    for (size_t li = 0; li < block.lines.size(); ++li) {
        const TextLineInfo& line = block.lines[li];
        const float f = style.align == HAlign::Left ? 0 : style.align == HAlign::Center ? 0.5f : 1;
        int x = static_cast<int>((block.width - line.width) * f);
        const int baseline = static_cast<int>(li) * lh + top + ascent;
        for (const TextRunInfo& run : line.runs) {
            TTF_Font* font = fonts.Get(run.face, block.pixelSize, style.bold);
            if (!font || run.utf8.empty()) {
                x += run.width;
                continue;
            }
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), {255, 255, 255, 255});
            if (s) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (argb) {
                    const int y0 = baseline - TTF_FontAscent(font);
                    SDL_LockSurface(argb);
                    for (int yy = 0; yy < argb->h; ++yy) {
                        const int ty = y0 + yy;
                        if (ty < 0 || ty >= block.height) continue;
                        const auto* row = reinterpret_cast<const uint32_t*>(
                            static_cast<const uint8_t*>(argb->pixels) + yy * argb->pitch);
                        for (int xx = 0; xx < argb->w; ++xx) {
                            const int tx = x + xx;
                            if (tx < 0 || tx >= block.width) continue;
                            uint8_t& c = coverage[static_cast<size_t>(ty) * block.width + tx];
                            c = std::max(c, static_cast<uint8_t>(row[xx] >> 24));
                        }
                    }
                    SDL_UnlockSurface(argb);
                    SDL_FreeSurface(argb);
                }
            }
            x += run.width;
        }
    }
    SDL_LockSurface(dst);
    for (int y = 0; y < block.height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < block.width; ++x)
            row[x] =
                (uint32_t(coverage[static_cast<size_t>(y) * block.width + x]) << 24) | 0x00FFFFFFu;
    }
    SDL_UnlockSurface(dst);
    return block;
}

std::vector<uint32_t> TextLayout::MissingGlyphs(std::string_view text) {
    std::vector<uint32_t> missing;
    FontLibrary& fonts = FontLibrary::Shared();
    bool rtl = false;
    for (const Glyph& g : Classify(DecodeUtf8(text), rtl)) {
        if (g.cp == '\n' || g.cp == '\t') continue;
        if (!fonts.Provides(g.face, g.cp)) missing.push_back(g.cp);
    }
    return missing;
}

}  // namespace qm
