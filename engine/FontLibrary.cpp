/*
 * Finds, opens and measures the fonts, and picks a face for each character. Requests go down a
 * chain: CutOf asks PathOf for a file, which runs Discover the first time, then BytesOf for its
 * contents, and keeps the opened font in fonts_; Get sets that font to the wanted size. RunWidth
 * and VerticalMetrics put caches over Get, while FaceFor combines HarfBuzz's script data with
 * Provides. Shape stays outside SDL_ttf and builds a temporary HarfBuzz font from the same bytes.
 * Open fonts read from files_, so they must be closed before those bytes go.
 */
#include "engine/FontLibrary.h"

#include <SDL_ttf.h>
#include <hb.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/Text.h"

namespace qm {

namespace fs = std::filesystem;

const char* ToString(FontFace face) {
    switch (face) {
        case FontFace::Latin:
            return "Latin";
        case FontFace::Arabic:
            return "Arabic";
        case FontFace::Japanese:
            return "Japanese";
    }
    return "?";
}

// The lead byte gives the sequence length, and each following byte adds six bits. E3 81 82 has
// length 3: the lead keeps 3, the next byte makes it 0xC1, and the last makes it U+3042.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the string, costs one
        // replacement character and one byte.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte just the lead is skipped, so a valid character behind it
        // survives: C3 41 decodes to U+FFFD and then 'A'.
        i += ok ? len : 1;
    }
    return out;
}

// Writes the shortest form for the code point, which must not exceed 0x10FFFF. U+00E9 takes the
// two-byte branch: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // A failed start is logged and not fatal; opening a font then fails, and Get returns nullptr.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Fonts: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts live as long as the process. They are closed at exit so that leak checkers see a
    // clean run; TTF_Quit is left out, as it would race other static teardown.
    for (auto& [key, cut] : fonts_) TTF_CloseFont(cut.font);
}

// Pointers obtained from Get, PathOf's choice of files and all measurements end here. The caches
// are keyed by face and not by file, so keeping them would give the old font's widths for the new
// one. The fonts are closed before files_ is cleared because they still read from it.
void FontLibrary::SetPreferredFolder(const std::string& folder) {
    if (folder == preferred_) return;
    preferred_ = folder;
    discovered_ = false;
    for (auto& [key, cut] : fonts_) TTF_CloseFont(cut.font);
    fonts_.clear();
    widths_.clear();
    metrics_.clear();
    files_.clear();
}

void FontLibrary::Discover() {
    discovered_ = true;
    // Candidate file names per face, best first (lower case; matched without regard to case).
    static const std::vector<std::string> kNames[kFontFaceCount] = {
        {"notosans-regular.ttf", "notosans-regular.otf"},
        {"notosansarabic-regular.ttf", "notonaskharabic-regular.ttf",
         "notosansarabicui-regular.ttf"},
        {"vl-pgothic-regular.ttf", "vl-gothic-regular.ttf", "notosanscjk-regular.ttc",
         "notosanscjkjp-regular.otf", "notosansjp-regular.otf", "notosansjp-regular.ttf",
         "notosanscjk-regular.otf"},
    };
    static const std::vector<std::string> kBoldNames[kFontFaceCount] = {
        {"notosans-bold.ttf"}, {"notosansarabic-bold.ttf"}, {}};
    static const char* kSystem[] = {"/usr/share/fonts/truetype/noto",
                                    "/usr/share/fonts/opentype/noto"};
    std::vector<std::string> folders;
    if (!preferred_.empty()) folders.push_back(preferred_);
    for (const char* s : kSystem) folders.push_back(s);
    for (int f = 0; f < kFontFaceCount; ++f) {
        paths_[f].clear();
        // Folder order outranks name order: a later candidate name in the preferred folder beats
        // the first name in a system folder.
        for (const std::string& folder : folders) {
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) continue;
            // Lower-cased names map to the real paths, which makes the lookups below independent
            // of case.
            std::map<std::string, std::string> files;
            for (const auto& e : fs::directory_iterator(folder, ec))
                files[ToLowerAscii(e.path().filename().string())] = e.path().string();
            for (const std::string& name : kNames[f]) {
                if (auto it = files.find(name); it != files.end()) {
                    paths_[f] = it->second;
                    break;
                }
            }
            // The first folder with a regular file settles the face. Without a bold file beside it
            // the bold path stays empty, and CutOf makes bold from the regular font; Japanese
            // lists no bold names, so it goes that way.
            if (!paths_[f].empty()) {
                // The bold cut from the same folder, if there is one.
                boldPaths_[f].clear();
                for (const std::string& name : kBoldNames[f])
                    if (auto it = files.find(name); it != files.end()) boldPaths_[f] = it->second;
                break;
            }
        }
        // In a collection the Japanese face comes first.
        indices_[f] = 0;
        if (paths_[f].empty())
            Log::Warning(std::string("Fonts: no ") + ToString(static_cast<FontFace>(f)) +
                         " font found");
    }
}

// Looks for fonts on the first call, so code that reads boldPaths_ or indices_ must come through
// here first.
const std::string& FontLibrary::PathOf(FontFace face) {
    if (!discovered_) Discover();
    return paths_[static_cast<int>(face)];
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    Cut* cut = CutOf(face, bold, pixelSize);
    if (!cut) return nullptr;
    // The recorded size changes only after SDL_ttf accepts the new one, so a failed resize is
    // tried again on the next call.
    if (cut->pixelSize != pixelSize) {
        if (TTF_SetFontSize(cut->font, pixelSize) != 0) {
            Log::Error("Fonts: cannot set size " + std::to_string(pixelSize) + ": " +
                       TTF_GetError());
            return nullptr;
        }
        cut->pixelSize = pixelSize;
    }
    return cut->font;
}

// The small fields sit in separate bits: direction in bit 0, face in bits 1 and 2, bold in bit 3,
// size from bit 4 up. Size 24, Japanese, bold, left to right gives 384 | 4 | 8 = 396, which the
// multiplication spreads over the word before it is mixed with the text's hash.
size_t FontLibrary::RunKeyHash::operator()(const RunKey& k) const {
    size_t h = std::hash<std::string>()(k.utf8);
    h ^= (static_cast<size_t>(k.pixelSize) << 4 | static_cast<size_t>(k.face) << 1 |
          static_cast<size_t>(k.bold) << 3 | static_cast<size_t>(k.rightToLeft)) *
         0x9E3779B97F4A7C15ull;
    return h;
}

int FontLibrary::RunWidth(FontFace face, int pixelSize, bool bold, bool rightToLeft,
                          const std::string& utf8) {
    if (utf8.empty()) return 0;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    if (pixelSize < 1) pixelSize = 1;
    RunKey key{static_cast<int>(face), bold, pixelSize, rightToLeft, utf8};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Get(face, pixelSize, bold);
    // A missing font is not cached as width 0, so the run is measured properly once the font can
    // be opened.
    if (!font) return 0;
    int w = 0, h = 0;
    // The font is shared by runs of both directions and keeps the last one set, so the direction
    // must be set before each measurement.
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    // A bound far above what the game's texts in two languages measure.
    if (widths_.size() >= 16384) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

void FontLibrary::ForgetMeasurements() {
    widths_.clear();
    metrics_.clear();
}

// The outputs are written only on success. SDL_ttf reports the descent as a negative number, so it
// is negated: -7 is kept as 7.
bool FontLibrary::VerticalMetrics(FontFace face, int pixelSize, bool bold, int* ascent,
                                  int* descent) {
    if (pixelSize < 1) pixelSize = 1;
    const auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize);
    auto it = metrics_.find(key);
    if (it == metrics_.end()) {
        TTF_Font* font = Get(face, pixelSize, bold);
        if (!font) return false;
        it = metrics_.emplace(key, std::make_pair(TTF_FontAscent(font), -TTF_FontDescent(font)))
                 .first;
    }
    *ascent = it->second.first;
    *descent = it->second.second;
    return true;
}

FontLibrary::Cut* FontLibrary::CutOf(FontFace face, bool bold, int pixelSize) {
    const int f = static_cast<int>(face);
    const auto key = std::make_pair(f, bold);
    // An open cut is returned at whatever size it has; pixelSize matters only for the first
    // opening, and Get does any resizing.
    if (auto it = fonts_.find(key); it != fonts_.end()) return &it->second;
    const std::string& regular = PathOf(face);
    if (regular.empty()) return nullptr;
    const bool boldCut = bold && !boldPaths_[f].empty();
    const std::string& path = boldCut ? boldPaths_[f] : regular;
    // Every cut opens from the file's bytes, read once: regular and synthetic bold share them.
    const long index = boldCut ? 0 : indices_[f];
    const std::vector<unsigned char>* bytes = BytesOf(path);
    // The 1 lets SDL_ttf free the stream object, but the bytes remain owned by files_. If they
    // could not be read into memory, the font is opened by path.
    TTF_Font* font = bytes ? TTF_OpenFontIndexRW(
                                 SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())),
                                 1, pixelSize, index)
                           : TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    if (!font) {
        Log::Error("Fonts: cannot open " + path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Bold is synthesised only over the regular file; a real bold file would otherwise be
    // thickened twice.
    if (bold && !boldCut) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // The text layout sets the direction of every run it draws.
    if (face == FontFace::Arabic) TTF_SetFontScriptName(font, "Arab");
    // Map entries do not move when others are added, so the returned pointer holds until fonts_ is
    // cleared.
    return &(fonts_[key] = Cut{font, pixelSize});
}

// Failures are not remembered, so each call tries the file again. The returned pointer stays valid
// while other files are added, until SetPreferredFolder clears the map.
const std::vector<unsigned char>* FontLibrary::BytesOf(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size. Empty files are refused, and so
    // are those too large for the int length that SDL takes.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > std::numeric_limits<int>::max()) return nullptr;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    return &(files_[path] = std::move(bytes));
}

// Asks the regular cut, whatever style the text will have; a face that cannot be opened provides
// nothing.
bool FontLibrary::Provides(FontFace face, uint32_t codepoint) {
    // Whether a glyph exists does not depend on the size: the cut keeps the size it has.
    const Cut* cut = CutOf(face, false, 24);
    return cut && TTF_GlyphIsProvided32(cut->font, codepoint) != 0;
}

std::string FontLibrary::ScriptOf(uint32_t codepoint) {
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), codepoint);
    // HarfBuzz writes four characters and no terminator; the zeroed fifth ends the string.
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(s), tag);
    return tag;
}

// Looks at the character's own script, not its surroundings, so a space inside Arabic text gives
// false.
bool FontLibrary::IsRightToLeft(uint32_t codepoint) {
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), codepoint);
    return hb_script_get_horizontal_direction(s) == HB_DIRECTION_RTL;
}

bool FontLibrary::IsCommon(uint32_t codepoint) {
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), codepoint);
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

FontFace FontLibrary::FaceFor(uint32_t cp, FontFace context) {
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), cp);
    FontFace wanted = context;
    switch (s) {
        case HB_SCRIPT_ARABIC:
            wanted = FontFace::Arabic;
            break;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            wanted = FontFace::Japanese;
            break;
        case HB_SCRIPT_COMMON:
        case HB_SCRIPT_INHERITED:
        case HB_SCRIPT_UNKNOWN:
            break;
        // Other scripts, Cyrillic among them, start from the Latin face.
        default:
            wanted = FontFace::Latin;
            break;
    }
    if (Provides(wanted, cp)) return wanted;
    // Falls back in enum order: Latin, Arabic, Japanese. If none has the glyph, the wanted face is
    // returned anyway, so callers always get a face to draw with.
    for (int f = 0; f < kFontFaceCount; ++f)
        if (Provides(static_cast<FontFace>(f), cp)) return static_cast<FontFace>(f);
    return wanted;
}

// Shapes with the regular file and leaves the SDL_ttf fonts and their sizes untouched. No scale is
// set, so HarfBuzz reports advances in font units. Without a font file the run comes back empty.
ShapedRun FontLibrary::Shape(FontFace face, std::string_view utf8) {
    ShapedRun run;
    const std::string& path = PathOf(face);
    if (path.empty()) return run;
    const std::vector<unsigned char>* bytes = BytesOf(path);
    // The blob refers to the bytes in files_ without copying them, so they must stay in place
    // until it is destroyed below.
    hb_blob_t* blob = bytes ? hb_blob_create(reinterpret_cast<const char*>(bytes->data()),
                                             static_cast<unsigned>(bytes->size()),
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr)
                            : hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, indices_[static_cast<int>(face)]);
    hb_font_t* font = hb_font_create(hbFace);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    // Fills in direction, script and language from the text; hb_shape needs them, and the
    // direction read afterwards comes from here.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    run.rightToLeft = hb_buffer_get_direction(buf) == HB_DIRECTION_RTL;
    unsigned count = 0;
    // Both arrays belong to the buffer, so the glyphs are copied out before it is destroyed.
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    for (unsigned i = 0; i < count; ++i)
        run.glyphs.push_back(
            {info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance)});
    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    return run;
}

}  // namespace qm
