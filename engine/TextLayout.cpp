#include "engine/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace qm {

namespace {

bool IsCjk(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A hyphen joining two words ("кот-машинист") may end a line.
bool AfterHyphen(const std::vector<uint32_t>& cps, size_t i) {
    return i >= 2 && cps[i - 1] == '-' && cps[i - 2] != ' ' && cps[i] != ' ';
}

// Characters a line should not start with.
bool NoBreakBefore(uint32_t cp) {
    static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x300D, 0x300F,
                                     0xFF01, 0xFF1F, 0x30FC, 0xFF09, '!',    '?',
                                     '.',    ',',    ')',    ':',    ';'};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

// One paragraph (the text between line feeds) with what the bidirectional algorithm resolved:
// the paragraph's direction, each character's embedding level (odd: right to left) and the
// font each character is drawn with.
struct Paragraph {
    std::vector<uint32_t> cps;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    std::vector<FontFace> faces;
    FriBidiParType base = FRIBIDI_PAR_LTR;
    bool rtl = false;
};

Paragraph Analyse(std::vector<uint32_t> cps) {
    Paragraph p;
    p.cps = std::move(cps);
    const auto n = static_cast<FriBidiStrIndex>(p.cps.size());
    p.types.resize(p.cps.size());
    p.levels.assign(p.cps.size(), 0);
    if (n > 0) {
        static_assert(sizeof(FriBidiChar) == sizeof(uint32_t));
        const auto* chars = reinterpret_cast<const FriBidiChar*>(p.cps.data());
        fribidi_get_bidi_types(chars, n, p.types.data());
        std::vector<FriBidiBracketType> brackets(p.cps.size());
        fribidi_get_bracket_types(chars, n, p.types.data(), brackets.data());
        // The paragraph takes the direction of its first strong character (left to right
        // when it has none, as a line of digits).
        p.base = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &p.base,
                                                p.levels.data()) == 0) {
            p.base = FRIBIDI_PAR_LTR;
            std::fill(p.levels.begin(), p.levels.end(), 0);
        }
    }
    p.rtl = FRIBIDI_IS_RTL(p.base);

    // Fonts: a character of a script takes that script's font; a common one (space, digit,
    // punctuation) the font of the script around it, except that the Arabic font never draws
    // what reads left to right, so digits inside Arabic come from the Latin font.
    FontLibrary& fonts = FontLibrary::Shared();
    FontFace context = FontFace::Latin;
    for (uint32_t cp : p.cps) {
        if (!FontLibrary::IsCommon(cp)) {
            context = fonts.FaceFor(cp, FontFace::Latin);
            break;
        }
    }
    p.faces.reserve(p.cps.size());
    for (size_t i = 0; i < p.cps.size(); ++i) {
        const uint32_t cp = p.cps[i];
        if (!FontLibrary::IsCommon(cp)) {
            context = fonts.FaceFor(cp, context);
            p.faces.push_back(context);
            continue;
        }
        const bool leftToRight = !FRIBIDI_LEVEL_IS_RTL(p.levels[i]);
        const FontFace around =
            leftToRight && context == FontFace::Arabic ? FontFace::Latin : context;
        p.faces.push_back(fonts.FaceFor(cp, around));
    }
    return p;
}

// The characters [begin, end) of a paragraph as one line: reordered for display by the
// bidirectional algorithm and cut into runs of one font and one level, left to right. A run
// keeps its characters in reading order; the shaper lays a right-to-left run out from the
// right.
TextLineInfo MakeLine(const Paragraph& p, size_t begin, size_t end, int size, bool bold) {
    TextLineInfo line;
    line.rightToLeft = p.rtl;
    // Trailing spaces do not count for the line's width or alignment.
    while (end > begin && p.cps[end - 1] == ' ') --end;
    const auto n = static_cast<FriBidiStrIndex>(end - begin);
    if (n <= 0) return line;
    std::vector<FriBidiLevel> levels(p.levels.begin() + begin, p.levels.begin() + end);
    std::vector<FriBidiStrIndex> map(static_cast<size_t>(n));
    std::iota(map.begin(), map.end(), 0);
    if (fribidi_reorder_line(0, p.types.data() + begin, n, 0, p.base, levels.data(), nullptr,
                             map.data()) == 0)
        std::iota(map.begin(), map.end(), 0);
    for (FriBidiStrIndex v = 0; v < n;) {
        const auto first = static_cast<size_t>(map[v]);
        const FriBidiLevel level = levels[first];
        const FontFace face = p.faces[begin + first];
        std::vector<size_t> logical;
        while (v < n && levels[map[v]] == level && p.faces[begin + map[v]] == face)
            logical.push_back(static_cast<size_t>(map[v++]));
        std::sort(logical.begin(), logical.end());
        TextRunInfo run;
        run.face = face;
        run.rightToLeft = FRIBIDI_LEVEL_IS_RTL(level);
        for (size_t i : logical) AppendUtf8(run.utf8, p.cps[begin + i]);
        run.width =
            FontLibrary::Shared().RunWidth(run.face, size, bold, run.rightToLeft, run.utf8);
        line.width += run.width;
        line.runs.push_back(std::move(run));
    }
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
        int a = 0, d = 0;
        if (fonts.VerticalMetrics(static_cast<FontFace>(f), size, bold, &a, &d)) {
            if (static_cast<FontFace>(f) == FontFace::Arabic) {
                // The Arabic font reserves room for marks stacked far above and below; the
                // game's texts and cat names stay within 1.12 em above the baseline and 0.56
                // below, so its lines are not needlessly taller than Latin ones.
                a = std::min(a, static_cast<int>(std::lround(size * 1.12)));
                d = std::min(d, static_cast<int>(std::lround(size * 0.56)));
            }
            ascent = std::max(ascent, a);
            descent = std::max(descent, d);
        }
    }
    if (ascentOut) *ascentOut = ascent;
    return std::max(1, static_cast<int>((ascent + descent) * spacing + 0.5f));
}

// A text's paragraphs with what does not depend on the size: the bidirectional analysis, the
// fonts and the break opportunities. Best fit lays the same text out at several sizes.
struct PreparedText {
    std::vector<Paragraph> paragraphs;
    // Per paragraph, the start index of every unbreakable unit, then the paragraph's length.
    std::vector<std::vector<size_t>> units;
};

PreparedText Prepare(std::string_view text) {
    PreparedText prepared;
    const std::vector<uint32_t> all = DecodeUtf8(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = start;
        while (nl < all.size() && all[nl] != '\n') ++nl;
        Paragraph para = Analyse(std::vector<uint32_t>(all.begin() + start, all.begin() + nl));
        const std::vector<uint32_t>& cps = para.cps;
        // Break opportunities: after a space, after a hyphen inside a word, and between
        // Japanese characters.
        std::vector<size_t> units;
        for (size_t i = 0; i < cps.size(); ++i) {
            const bool after = i > 0 && (cps[i - 1] == ' ' || IsCjk(cps[i - 1]) || IsCjk(cps[i]) ||
                                         AfterHyphen(cps, i));
            if (i == 0 || (after && !NoBreakBefore(cps[i]) && cps[i] != ' ')) units.push_back(i);
        }
        units.push_back(cps.size());
        prepared.paragraphs.push_back(std::move(para));
        prepared.units.push_back(std::move(units));
        if (nl >= all.size()) break;
        start = nl + 1;
    }
    return prepared;
}

TextBlock LayoutAt(const PreparedText& text, const TextStyle& style, int size) {
    TextBlock block;
    block.pixelSize = size;
    block.rightToLeft = text.paragraphs.front().rtl;
    for (size_t pi = 0; pi < text.paragraphs.size(); ++pi) {
        const Paragraph& para = text.paragraphs[pi];
        const std::vector<size_t>& units = text.units[pi];
        const size_t length = para.cps.size();
        if (!style.wrap || style.boxWidth <= 0 || units.size() <= 2) {
            block.lines.push_back(MakeLine(para, 0, length, size, style.bold));
            continue;
        }
        // Each trial line is the line so far and the next unit; the first that is too wide
        // ends the line before that unit. The line so far is the trial before, when it had the
        // same start, and is not measured again.
        size_t lineStart = 0;
        TextLineInfo soFar;
        bool measured = false;  // soFar is the line [lineStart, units[u])
        for (size_t u = 1; u + 1 < units.size(); ++u) {
            TextLineInfo trial = MakeLine(para, lineStart, units[u + 1], size, style.bold);
            if (trial.width > style.boxWidth) {
                block.lines.push_back(measured ? std::move(soFar)
                                               : MakeLine(para, lineStart, units[u], size,
                                                          style.bold));
                lineStart = units[u];
                measured = false;
            } else {
                soFar = std::move(trial);
                measured = true;
            }
        }
        block.lines.push_back(measured ? std::move(soFar)
                                       : MakeLine(para, lineStart, length, size, style.bold));
    }
    for (const auto& l : block.lines) block.width = std::max(block.width, l.width);
    const int lh = LineHeight(block, size, style.bold, style.lineSpacing, nullptr);
    block.height = lh * static_cast<int>(block.lines.size());
    return block;
}

}  // namespace

TextBlock TextLayout::Measure(std::string_view text, const TextStyle& style) {
    const PreparedText prepared = Prepare(text);
    if (!style.bestFit) return LayoutAt(prepared, style, style.pixelSize);
    auto fits = [&](const TextBlock& b) {
        return (style.boxWidth <= 0 || b.width <= style.boxWidth) &&
               (style.boxHeight <= 0 || b.height <= style.boxHeight);
    };
    int lo = std::max(1, style.minPixelSize), hi = std::max(lo, style.maxPixelSize);
    TextBlock best = LayoutAt(prepared, style, lo);
    if (!fits(best)) return best;
    // The largest size that fits.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        TextBlock b = LayoutAt(prepared, style, mid);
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
        // A left-aligned line of a right-to-left paragraph starts at the right.
        const HAlign align =
            style.align == HAlign::Left && line.rightToLeft ? HAlign::Right : style.align;
        const float f = align == HAlign::Left ? 0 : align == HAlign::Center ? 0.5f : 1;
        int x = static_cast<int>((block.width - line.width) * f);
        const int baseline = static_cast<int>(li) * lh + top + ascent;
        for (const TextRunInfo& run : line.runs) {
            TTF_Font* font = fonts.Get(run.face, block.pixelSize, style.bold);
            if (!font || run.utf8.empty()) {
                x += run.width;
                continue;
            }
            TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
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
    const std::vector<uint32_t> all = DecodeUtf8(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = start;
        while (nl < all.size() && all[nl] != '\n') ++nl;
        const Paragraph p = Analyse(std::vector<uint32_t>(all.begin() + start, all.begin() + nl));
        for (size_t i = 0; i < p.cps.size(); ++i)
            if (p.cps[i] != '\t' && !fonts.Provides(p.faces[i], p.cps[i]))
                missing.push_back(p.cps[i]);
        if (nl >= all.size()) break;
        start = nl + 1;
    }
    return missing;
}

}  // namespace qm
