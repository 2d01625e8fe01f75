// Every resource the scenes load must exist under the name, count and order they expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the asset folder straight from disk, without the engine, and compares it with tables
// written into the tests. Small parsers turn files into plain values: sheets into rectangles, PNG
// headers into sizes, WAV files into samples. A file that cannot be read comes back as an empty or
// zero value, which the tests then reject. ExpectSheet is the shared check for sprite sheets, and
// the last tests compare the two text indexes with what the folders hold. This path is the only
// shared state and it is constant, so the tests run in any order.
const fs::path kAssets = QM_ASSETS_DIR;

// One line of a .sheet file: a name, then the rectangle's left, top, width and height in pixels.
// Fields that fail to parse stay zero, and ExpectSheet rejects a zero width or height.
struct SheetEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// Binary mode keeps the bytes as they are on disk, which the header offsets and size checks depend
// on. A missing file gives an empty string rather than an error, so callers check the content.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Entries keep the order of the lines, which is what the order checks rely on. Blank lines and
// lines starting with '#' do not count as entries. A line cut short is still added, so it shows up
// as a bad rectangle and not as a shifted list.
std::vector<SheetEntry> ReadSheet(const std::string& resource) {
    std::vector<SheetEntry> out;
    std::istringstream in(ReadAll(kAssets / (resource + ".sheet")));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        SheetEntry e;
        l >> e.name >> e.x >> e.y >> e.w >> e.h;
        out.push_back(e);
    }
    return out;
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 04 38 gives 1080. The caller
// must make sure that at + 3 is inside the string. The cast to uint8_t comes first because a plain
// char may be signed, and a byte of 0x80 or more would otherwise spread ones over the higher bits.
uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Width and height from the PNG header; {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& p) {
    std::string b = ReadAll(p);
    // 24 bytes is the least that holds the 8-byte signature, the first chunk's length and type,
    // and the width and height at offsets 16 and 20. The size test comes first so that the reads
    // below stay inside the string.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {int(Be32(b, 16)), int(Be32(b, 20))};
}

// Checks a sheet: its names in order and every rectangle inside its picture.
void ExpectSheet(const std::string& resource, const std::vector<std::string>& names) {
    // Adds the sheet's name to any failure below, since the same checks run for many sheets.
    SCOPED_TRACE(resource);
    auto [W, H] = PngSize(kAssets / (resource + ".png"));
    // A missing file and one that is no PNG both give a width of 0. The assertion leaves only this
    // helper, so the calling test goes on afterwards.
    ASSERT_GT(W, 0) << "missing or broken picture";
    auto entries = ReadSheet(resource);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(entries.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]) << "at " << i;
        EXPECT_GT(entries[i].w, 0);
        EXPECT_GT(entries[i].h, 0);
        EXPECT_GE(entries[i].x, 0);
        EXPECT_GE(entries[i].y, 0);
        // A rectangle may touch the right or bottom edge: x 900 with width 180 just fits a picture
        // 1080 wide.
        EXPECT_LE(entries[i].x + entries[i].w, W);
        EXPECT_LE(entries[i].y + entries[i].h, H);
    }
}

// Counts from 0, so a count of 50 ends at 49.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

// An entry's position in the sheet must equal the number in its name, so entry 7 is "Gatos_7".
TEST(Assets, CatSheetHoldsFiftyCatsInNumberOrder) {
    ExpectSheet("Sprites/AtlasGatos/Gatos", Numbered("Gatos_", 50));
}

// Cats are numbered from 0 but their items from 1. The three items of a cat lie together, so
// Item_k_j is at position 3k + j - 1: Item_2_1 is entry 6.
TEST(Assets, ItemSheetHoldsThreeItemsPerCatTheSizeOfTheCatPicture) {
    std::vector<std::string> names;
    for (int k = 0; k < 50; ++k)
        for (int j = 1; j <= 3; ++j)
            names.push_back("Item_" + std::to_string(k) + "_" + std::to_string(j));
    ExpectSheet("Sprites/Items/Items", names);
    auto cats = ReadSheet("Sprites/AtlasGatos/Gatos");
    // Guards cats[0], the size that the items are compared with. The cats themselves are not
    // compared with one another here.
    ASSERT_FALSE(cats.empty());
    for (const auto& e : ReadSheet("Sprites/Items/Items")) {
        EXPECT_EQ(e.w, cats[0].w) << e.name;
        EXPECT_EQ(e.h, cats[0].h) << e.name;
    }
}

// The paths are relative to the asset folder. `sheet` has no extension, `singles` is completed
// with a number and ".png", and `prefix` begins the entry names inside the sheet.
struct Category {
    std::string sheet, singles, prefix;
    int count;
};

class CosmeticCategory : public testing::TestWithParam<Category> {};

// Each item exists twice, as a rectangle in the sheet and as a picture of its own. Only the sizes
// of the two are compared, not their pixels.
TEST_P(CosmeticCategory, SheetAndSinglePicturesMatchTheItemNumbers) {
    const Category& c = GetParam();
    ExpectSheet(c.sheet, Numbered(c.prefix, c.count));
    auto sheet = ReadSheet(c.sheet);
    for (int n = 0; n < c.count; ++n) {
        auto [w, h] = PngSize(kAssets / (c.singles + std::to_string(n) + ".png"));
        EXPECT_EQ(w, sheet[n].w) << c.prefix << n;
        EXPECT_EQ(h, sheet[n].h) << c.prefix << n;
    }
    // The number just past the end must be free: with a count of 40, casa_40.png may not exist.
    // Adding a picture therefore means raising the count as well.
    EXPECT_FALSE(fs::exists(kAssets / (c.singles + std::to_string(c.count) + ".png")));
}

// Resource paths are matched without regard to case, so "Sprites/Castillo/castillo_N" is the
// lower-case folder on disk.
INSTANTIATE_TEST_SUITE_P(Assets, CosmeticCategory,
                         testing::Values(Category{"Sprites/casa/casa", "Sprites/casa/casa_",
                                                  "casa_", 40},
                                         Category{"Sprites/castillo/castillo",
                                                  "Sprites/castillo/castillo_", "castillo_", 15}),
                         [](const testing::TestParamInfo<Category>& i) {
                             // Names the test case after the prefix without its trailing
                             // underscore, so "casa_" becomes "casa". The names must differ
                             // between categories.
                             return i.param.prefix.substr(0, i.param.prefix.size() - 1);
                         });

// Background n has its own sheet with two entries, fondo_n_0 and fondo_n_1. Layers may be larger
// than 1080 by 1920 but not smaller.
TEST(Assets, EveryBackgroundIsABackAndAFrontLayerOfScreenSize) {
    for (int n = 0; n < 15; ++n) {
        std::string r = "Sprites/fondo/fondo_" + std::to_string(n);
        ExpectSheet(r, {"fondo_" + std::to_string(n) + "_0", "fondo_" + std::to_string(n) + "_1"});
        for (const auto& e : ReadSheet(r)) {
            EXPECT_GE(e.w, 1080) << r;
            EXPECT_GE(e.h, 1920) << r;
        }
    }
    // Backgrounds are numbered 0 to 14, so a sixteenth fails here until the counts in this test
    // are raised.
    EXPECT_FALSE(fs::exists(kAssets / "Sprites/fondo/fondo_15.sheet"));
    // A separate sheet, without a number in its file name, holds one entry for each of the 15
    // backgrounds.
    ExpectSheet("Sprites/fondo/fondo", Numbered("fondo_", 15));
}

// Three checks work together: ExpectSheet keeps the tiles inside the sheet, the sheet has the size
// of the whole picture, and the tile areas add up to the picture's area. The order check ties a
// piece's number to its place.
TEST(Assets, PuzzleTilesCoverThePictureExactlyInPieceOrder) {
    auto [W, H] = PngSize(kAssets / "Sprites/Puzzle/puzzle.png");
    ExpectSheet("Sprites/Puzzle/piezas", Numbered("pieza_", 90));
    auto tiles = ReadSheet("Sprites/Puzzle/piezas");
    auto [SW, SH] = PngSize(kAssets / "Sprites/Puzzle/piezas.png");
    EXPECT_EQ(SW, W);
    EXPECT_EQ(SH, H);
    long area = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        area += long(tiles[i].w) * tiles[i].h;
        if (i > 0) {  // reading order: left to right, then top to bottom
            bool next_in_row = tiles[i].y == tiles[i - 1].y && tiles[i].x > tiles[i - 1].x;
            // A new row must start at the first tile's left edge and lie lower than the tile
            // before it.
            bool next_row = tiles[i].y > tiles[i - 1].y && tiles[i].x == tiles[0].x;
            EXPECT_TRUE(next_in_row || next_row) << tiles[i].name;
        }
    }
    // One tile too small leaves a gap and lowers the sum; one too large overlaps a neighbour and
    // raises it.
    EXPECT_EQ(area, long(W) * H);
    EXPECT_GT(PngSize(kAssets / "Sprites/Puzzle/pieza.png").first, 0);
}

// The lists are compared by position, so swapping two entries fails even when both pictures are
// present.
TEST(Assets, KindSheetsHoldTheirPicturesInIndexOrder) {
    ExpectSheet("Sprites/Capsulas/Capsulas", Numbered("capsula_", 6));
    ExpectSheet("Sprites/Upgrades/Upgrades", Numbered("upgrade_", 3));
    ExpectSheet("Sprites/UI/monedas", {"moneda", "diamante"});
    ExpectSheet("Sprites/UI/sonido", {"BOTONES_12", "BOTONES_13"});
}

TEST(Assets, EverySinglePictureTheScenesLoadExists) {
    std::vector<std::string> pictures = {"Sprites/Espacio/fondoCasa",
                                         "Sprites/Espacio/cama",
                                         "Sprites/Espacio/seleccionado",
                                         "Sprites/Espacio/no_seleccionado",
                                         "Sprites/Espacio/placa_numero",
                                         "Sprites/UI/moneda",
                                         "Sprites/UI/diamante",
                                         "Sprites/UI/badge",
                                         "Sprites/UI/bloqueado",
                                         "Sprites/UI/BOTONES_12",
                                         "Sprites/UI/BOTONES_13",
                                         "Sprites/UI/caja_misteriosa",
                                         "Sprites/UI/tap",
                                         "Sprites/UI/ad_casa",
                                         "Sprites/UI/ad_monedas",
                                         "Sprites/UI/ad_diamantes",
                                         "Sprites/UI/nuevo_gato",
                                         "Sprites/UI/nuevo_gato_relleno",
                                         "Sprites/UI/sello",
                                         "Sprites/UI/dia_casilla",
                                         "Sprites/UI/album_marco",
                                         "Sprites/UI/album_mascara",
                                         "Sprites/UI/gradiente",
                                         "Sprites/UI/gradiente_manija",
                                         "Sprites/UI/barra_fondo",
                                         "Sprites/UI/barra_relleno",
                                         "Sprites/UI/marco_panel",
                                         "Sprites/UI/marco_popup",
                                         "Sprites/UI/marco_boton",
                                         "Sprites/UI/marco_linea",
                                         "Sprites/GatoFlotador/gato",
                                         "Sprites/GatoFlotador/moneda",
                                         "Sprites/GatoFlotador/diamante",
                                         "Sprites/GatoFlotador/llama",
                                         "Sprites/GatoFlotador/cielo",
                                         "Sprites/Burbujas/burbuja",
                                         "Sprites/Burbujas/pared",
                                         "Sprites/Burbujas/fondo",
                                         "Sprites/Burbujas/objetivo",
                                         "Sprites/Burbujas/regalo",
                                         "Sprites/Tutorial/tutorial_0",
                                         "Sprites/Tutorial/tutorial_1"};
    for (const char* icon :
         {"shop",   "lucky",     "achievements", "dailytasks", "dailylogin",  "upgrades", "album",
          "puzzle", "minigames", "settings",     "screenshot", "diamondshop", "editor",   "addslot",
          "menu",   "close",     "next",         "previous",   "delete",      "tutorial"})
        pictures.push_back(std::string("Sprites/UI/icon_") + icon);
    for (const char* p : {"confeti", "estrella", "destello", "moneda", "diamante"})
        pictures.push_back(std::string("Sprites/Particulas/") + p);
    for (int k = 0; k < 5; ++k)
        pictures.push_back("Sprites/GatoFlotador/globo_" + std::to_string(k));
    for (const char* b : {"pez", "estambre", "huella", "raton", "leche"})
        pictures.push_back(std::string("Sprites/Burbujas/") + b);
    // A width above 0 means that the file is there and starts with a PNG header. EXPECT lets the
    // loop go on, so one run names all the missing pictures.
    for (const auto& p : pictures) EXPECT_GT(PngSize(kAssets / (p + ".png")).first, 0) << p;
}

// Unlike the numbered backgrounds, these two must match the size exactly; a larger picture fails
// too.
TEST(Assets, BackgroundsAndGradientAreDrawnAtTheirShownSize) {
    auto [w, h] = PngSize(kAssets / "Sprites/GatoFlotador/cielo.png");
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    auto [bw, bh] = PngSize(kAssets / "Sprites/Burbujas/fondo.png");
    EXPECT_EQ(bw, 1080);
    EXPECT_EQ(bh, 1920);
}

// Stays all zero and without samples when the file is missing or is no RIFF/WAVE file. With more
// than one channel the samples would be interleaved.
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// The counterpart of Be32 with the lowest byte first, as WAV stores its numbers: 44 AC 00 00 gives
// 44100. The caller again keeps at + 3 inside the string.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}

Wav ReadWav(const fs::path& p) {
    Wav w;
    std::string b = ReadAll(p);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    // Walks the chunks that follow the 12-byte RIFF header. Each starts with a 4-byte id and a
    // 4-byte length, and unknown ones are stepped over, so the format and data need not come
    // first.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        uint32_t len = Le32(b, at + 4);
        if (id == "fmt ") {
            // The chunk's content starts at at + 8 with a 2-byte format tag, which is not read.
            // The channels follow at 10, the rate at 12 and the bits per sample at 22.
            w.channels = uint8_t(b[at + 10]) | (uint8_t(b[at + 11]) << 8);
            w.rate = int(Le32(b, at + 12));
            w.bits = uint8_t(b[at + 22]) | (uint8_t(b[at + 23]) << 8);
        } else if (id == "data") {
            // Stops at the chunk's declared end or at the end of the file, whichever comes first,
            // and takes only whole 2-byte samples.
            for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < b.size(); i += 2)
                w.samples.push_back(
                    int16_t(uint16_t(uint8_t(b[i])) | (uint16_t(uint8_t(b[i + 1])) << 8)));
        }
        // A chunk of odd length is followed by a padding byte that its length leaves out: length 5
        // moves on by 8 + 5 + 1 = 14. Without it the next id would be read one byte early.
        at += 8 + len + (len & 1);
    }
    return w;
}

TEST(Assets, EverySoundIsAnAudibleSixteenBitWav) {
    for (const char* name : {"surprise",
                             "click",
                             "burbuja_correcta",
                             "burbuja_erronea",
                             "al_basurero",
                             "merge",
                             "coins",
                             "diamante",
                             "sello",
                             "open_panel",
                             "buy_cat",
                             "get_coins_away",
                             "new_reward_available",
                             "cerrar",
                             "miau_0",
                             "miau_1",
                             "miau_2",
                             "miau_3",
                             "moneda",
                             "regalo",
                             "musica_fondo"}) {
        SCOPED_TRACE(name);
        Wav w = ReadWav(kAssets / "Audio" / (std::string(name) + ".wav"));
        EXPECT_EQ(w.bits, 16);
        // One channel also means that the sample count is the number of frames, which the music
        // test relies on for its length.
        EXPECT_EQ(w.channels, 1);
        // A missing file ends the test here, so names later in the list are not tried in that run.
        ASSERT_FALSE(w.samples.empty());
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        // Full scale is 32767, so the loudest sample must reach about a quarter of it; a silent or
        // very faint file fails.
        EXPECT_GT(peak, 8000);
    }
}

TEST(Assets, TheMusicLastsHalfAMinuteAndJoinsWithoutAClick) {
    Wav w = ReadWav(kAssets / "Audio/musica_fondo.wav");
    // At the mixer's rate: a clip resampled on load rings at its ends and clicks at the loop.
    EXPECT_EQ(w.rate, 44100);
    // The lower bound of 1 avoids a division by zero when the file could not be read, as the check
    // above does not stop the test. At 44100 Hz, 30 seconds are 1323000 samples.
    EXPECT_GE(double(w.samples.size()) / std::max(w.rate, 1), 30.0);
    const size_t n = w.samples.size();
    // Keeps n - 64 below from wrapping round, since n is unsigned, and keeps the modulo in `s`
    // away from zero.
    ASSERT_GT(n, 1000u);
    // Treats the clip as a ring: s(n) is the first sample again and s(n + 1) the second.
    auto s = [&](size_t i) { return double(w.samples[i % n]); };
    // Across the loop point the wave goes on as it does around it: the step from the last
    // sample to the first is no larger than the steps just before and after, and the slope
    // carries over (the first sample is where the last two point to).
    double local = 0, curve = 0;
    for (size_t i = n - 64; i < n + 64; ++i) {
        // At i = n - 1 both the step and the bend reach across the loop point. Counting them would
        // let a click set its own limit, and the checks below could not fail.
        if (i == n - 1) continue;
        local = std::max(local, std::abs(s(i + 1) - s(i)));
        // The bend at n also uses the last sample, so it is left out too, while the step from n to
        // n + 1 lies wholly after the join and counts.
        if (i != n) curve = std::max(curve, std::abs(s(i + 1) - 2 * s(i) + s(i - 1)));
    }
    EXPECT_LE(std::abs(s(n) - s(n - 1)), local);
    // The bend at the last sample. After 100 and 200, a first sample of 300 gives 300 - 400 + 100
    // = 0, a straight line; a first sample of 0 gives -300.
    EXPECT_LE(std::abs(s(n) - 2 * s(n - 1) + s(n - 2)), curve);
}

TEST(Assets, FontsComeWithTheirLicences) {
    for (const char* f : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansArabic-Regular.ttf",
                          "NotoSansArabic-Bold.ttf", "VL-PGothic-Regular.ttf",
                          "NotoFonts-copyright.txt", "VLGothic-copyright.txt"})
        EXPECT_TRUE(fs::is_regular_file(kAssets / "Fonts" / f)) << f;
}

TEST(Assets, ManifestListsEveryGeneratedFileWithItsSize) {
    std::istringstream in(ReadAll(kAssets / "manifest.txt"));
    std::string line, prev;
    std::map<std::string, uintmax_t> listed;
    while (std::getline(in, line)) {
        // Splits at the last space, so a path may itself contain spaces.
        auto sp = line.rfind(' ');
        ASSERT_NE(sp, std::string::npos);
        std::string rel = line.substr(0, sp);
        // The strict comparison rejects a repeated path as well as one out of order.
        EXPECT_LT(prev, rel) << "manifest not sorted";
        prev = rel;
        listed[rel] = std::stoull(line.substr(sp + 1));
    }
    size_t found = 0;
    for (const char* top : {"Sprites", "Audio", "Fonts"}) {
        for (const auto& e : fs::recursive_directory_iterator(kAssets / top)) {
            if (!e.is_regular_file()) continue;
            // Forward slashes on any platform, to match how the manifest writes its paths.
            std::string rel = fs::relative(e.path(), kAssets).generic_string();
            // Must come before listed[rel], which would add an unlisted path to the map and spoil
            // the count at the end.
            ASSERT_TRUE(listed.count(rel)) << rel;
            EXPECT_EQ(listed[rel], e.file_size()) << rel;
            ++found;
        }
    }
    // The loop has shown that the files on disk are all listed. Equal counts then mean that no
    // listed file is missing from disk.
    EXPECT_EQ(found, listed.size());
}

TEST(Assets, PictureIndexGivesEveryPictureItsHeaderSizeAndBytes) {
    const auto indexTime = fs::last_write_time(kAssets / "pictures.txt");
    std::istringstream in(ReadAll(kAssets / "pictures.txt"));
    std::string line;
    std::map<std::string, std::vector<uintmax_t>> listed;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string rel;
        uintmax_t w = 0, h = 0, bytes = 0;
        // All four fields must parse. Fields are split at white space, so a path in this index
        // cannot contain a space.
        ASSERT_TRUE(words >> rel >> w >> h >> bytes) << line;
        listed[rel] = {w, h, bytes};
    }
    size_t found = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets / "Sprites")) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const std::string rel = fs::relative(e.path(), kAssets).generic_string();
        ASSERT_TRUE(listed.count(rel)) << rel;
        // The 8 header bytes that hold width and height, so offsets 0 and 4 in `head` are 16 and
        // 20 in the file.
        const std::string head = ReadAll(e.path()).substr(16, 8);
        auto be32 = [&](size_t at) {
            uintmax_t v = 0;
            for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
            return v;
        };
        EXPECT_EQ(listed[rel], (std::vector<uintmax_t>{be32(0), be32(4), e.file_size()})) << rel;
        // Catches a picture written again after the index, even when its size and byte count
        // stayed the same. Equal times pass. Copying the assets in a way that gives the pictures
        // later times than the index fails here too.
        EXPECT_LE(e.last_write_time(), indexTime) << rel << " is newer than the index";
        ++found;
    }
    // As with the manifest, equal counts rule out index lines whose picture is gone.
    EXPECT_EQ(found, listed.size());
}

}  // namespace
