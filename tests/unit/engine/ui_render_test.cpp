// Drawing: identical pixels for the same scene, no drawing when nothing changed, cached text,
// filled images; resources from PNG files and sprite sheets.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/Log.h"
#include "engine/PixelCache.h"
#include "engine/ui/SpriteRenderer.h"
#include "ui_fixture.h"

namespace qm {
namespace {

using test::UiTest;

void BuildScene(Engine& e) {
    SceneObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = e.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {800, 600});
    panel.AddComponent<Image>().setColor({0.2f, 0.4f, 0.8f, 1});
    SceneObject& label = e.CreateObject("Label", &panel);
    label.AddComponent<RectTransform>().Stretch(20);
    auto& text = label.AddComponent<Text>();
    text.setText("Hola · Привет · مرحبا · こんにちは");
    text.setFontSize(48);
    SceneObject& bar = e.CreateObject("Bar", &canvas);
    bar.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 100}, {600, 40});
    auto& fill = bar.AddComponent<Image>();
    fill.setType(ImageType::Filled);
    fill.setFillAmount(0.5f);
    fill.setColor({0, 1, 0, 1});
}

class RenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Install();
    }
};

TEST_F(RenderTest, TheSameSceneGivesIdenticalPixelsTwice) {
    BuildScene(*engine);
    Frames(2);
    Picture first = render->Capture(*engine);
    // A fresh engine with the same scene.
    engine.reset();
    engine = MakeEngine();
    Install();
    BuildScene(*engine);
    Frames(2);
    Picture second = render->Capture(*engine);
    ASSERT_EQ(first.width, 1080);
    ASSERT_EQ(first.height, 1920);
    EXPECT_TRUE(first.rgb == second.rgb);
    // And it drew something: the panel's colour at its edge, the fill's on its left half only.
    EXPECT_EQ(first.At(150, 700), 0x3366CCu);
    EXPECT_EQ(first.At(300, 1800), 0x00FF00u);
    EXPECT_NE(first.At(780, 1800), 0x00FF00u);
}

// Outside the canvas area the frame shows the bars' colour, inside it the background, whether
// the area's edges fall on whole pixels or not.
TEST_F(RenderTest, TheBarsAndTheCanvasAreaHaveTheirColours) {
    struct Size {
        int w, h;
        int barX, barY;  // a pixel of a bar (-1: no bars)
    };
    for (const Size& s : {Size{720, 1600, 360, 100}, Size{1920, 1080, 1500, 540},
                          Size{1000, 1000, 100, 500}, Size{1080, 1920, -1, -1}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine.reset();
        engine = MakeEngine();
        Install(s.w, s.h);
        MakeCanvas();
        Frames(1);
        const Picture p = render->Capture(*engine);
        ASSERT_EQ(p.width, s.w);
        EXPECT_EQ(p.At(s.w / 2, s.h / 2), 0xE8DDF7u);
        if (s.barX >= 0) {
            EXPECT_EQ(p.At(s.barX, s.barY), 0x14101Cu);
        }
    }
}

// Pictures drawn into the frame's pixels have the pixels SDL's renderer gives them: regions of
// one colour (opaque, translucent, clear) and of many, at their size and stretched, plain,
// tinted and faded, over a varied background.
TEST_F(RenderTest, PicturesDrawnIntoTheFramesPixelsHaveTheRenderersPixels) {
    auto Picture = [](uint32_t colour) {
        auto bmp = Bitmap::Create(40, 40);
        SDL_FillRect(bmp->surface(), nullptr, colour);
        Sprite s;
        s.bitmap = bmp;
        s.width = s.height = 40;
        return s;
    };
    Sprite varied = Picture(0);
    auto* p = static_cast<uint32_t*>(varied.bitmap->surface()->pixels);
    for (uint32_t i = 0; i < 40 * 40; ++i) p[i] = (i * 2654435761u) | (i % 5 ? 0 : 0xFF000000u);
    const Sprite kinds[] = {Picture(0xFF3C8AD2), Picture(0x96E0503A), Picture(0), varied};
    const Color colours[] = {
        Color::White(), {0.8f, 0.5f, 0.3f, 1}, {1, 1, 1, 0.6f}, {0.2f, 0.9f, 0.7f, 0.35f}};
    SceneObject& canvas = MakeCanvas();
    Image& back = Node("Back", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}).AddComponent<Image>();
    back.setSprite(varied);
    int n = 0;
    for (const Sprite& kind : kinds)
        for (const Color& colour : colours)
            for (float size : {40.0f, 101.0f}) {
                const Vec2 at{-480.0f + (n % 8) * 125, 800.0f - (n / 8) * 125};
                Image& image =
                    Node("Picture", canvas, {0.5f, 0.5f}, at, {size, size}).AddComponent<Image>();
                image.setSprite(kind);
                image.setColor(colour);
                ++n;
            }
    Frames(1);
    const qm::Picture ours = render->Capture(*engine);
    auto target = std::make_unique<HeadlessTarget>();
    target->setDrawIntoPixels(false);
    RenderSystem renderer(std::move(target));
    renderer.Layout(*engine);
    renderer.DrawFrame();
    const qm::Picture theirs = renderer.target().ReadPixels();
    ASSERT_EQ(ours.rgb.size(), theirs.rgb.size());
    int differing = 0;
    for (size_t i = 0; i < ours.rgb.size(); ++i) differing += ours.rgb[i] != theirs.rgb[i];
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, NothingIsDrawnWhenNothingChanged) {
    BuildScene(*engine);
    Frames(1);
    EXPECT_TRUE(render->DrawIfChanged(*engine));
    const int drawn = render->drawnFrames();
    Frames(5);
    EXPECT_FALSE(render->DrawIfChanged(*engine));
    EXPECT_EQ(render->drawnFrames(), drawn);
    engine->Find("Panel")->GetComponent<Image>()->setColor({1, 0, 0, 1});
    EXPECT_TRUE(render->DrawIfChanged(*engine));
    engine->Find("Bar")->GetComponent<RectTransform>()->SetAnchoredPosition({10, 100});
    EXPECT_TRUE(render->DrawIfChanged(*engine));
    engine->Find("Label")->SetActive(false);
    EXPECT_TRUE(render->DrawIfChanged(*engine));
    EXPECT_FALSE(render->DrawIfChanged(*engine));
}

// Destroys its object after the frame is drawn, so it is freed after the frame's layout.
class GoneAfterDrawing final : public Component {
public:
    void Start() override { StartRoutine(Go()); }

private:
    Routine Go() {
        co_await EndOfFrame();
        engine().Destroy(&object());
    }
};

TEST_F(RenderTest, AGraphicFreedAfterTheLayoutIsDrawnAndHashedAsGone) {
    BuildScene(*engine);
    Frames(1);
    engine->Find("Bar")->AddComponent<GoneAfterDrawing>();
    Frames(1);  // laid out with the bar, which is freed at the end of the frame
    ASSERT_EQ(engine->Find("Bar"), nullptr);
    const uint64_t hash = render->frameHash();
    render->DrawFrame();
    EXPECT_NE(render->target().ReadPixels().At(300, 1800), 0x00FF00u);
    render->Layout(*engine);
    EXPECT_EQ(render->frameHash(), hash);
}

// What a frame's draw list is made of: each item's graphic, screen map, rectangle and clip.
std::vector<float> DrawListOf(RenderSystem& render) {
    std::vector<float> out;
    for (const DrawItem& it : render.drawList()) {
        const Affine& m = it.toScreen;
        out.insert(out.end(), {static_cast<float>(it.graphicIndex), m.a, m.b, m.c, m.d, m.tx, m.ty,
                               it.rectMin.x, it.rectMin.y, it.size.x, it.size.y, it.pixelScale,
                               it.clipped ? 1.0f : 0.0f});
        if (it.clipped) out.insert(out.end(), {it.clip.x, it.clip.y, it.clip.w, it.clip.h});
    }
    return out;
}

TEST_F(RenderTest, ADrawListKeptWhereNothingChangedEqualsOneMadeAfresh) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = Node("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
    panel.AddComponent<Image>();
    SceneObject& frame = Node("Frame", panel, {0.5f, 0.5f}, {0, 0}, {400, 300});
    SceneObject& icon = Node("Icon", frame, {0.5f, 0.5f}, {-150, 0}, {100, 100});
    icon.AddComponent<Image>();
    Node("Label", frame, {0.5f, 0.5f}, {50, 0}, {300, 80}).AddComponent<Text>().setText("Hola");
    Node("Bar", canvas, {0.5f, 0}, {0, 100}, {600, 40}).AddComponent<Image>();
    SceneObject& side = Node("Side", canvas, {1, 1}, {-100, -100}, {150, 150});
    side.AddComponent<Image>();
    Node("Dot", side, {0.5f, 0.5f}, {0, 0}, {20, 20}).AddComponent<Image>();
    auto* panelRect = panel.GetComponent<RectTransform>();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"the panel clips its children", [&] { panelRect->setClipChildren(true); }},
        // The frame keeps its rectangle, so the icon is not laid out again, but its clip grew.
        {"the clipping panel grows",
         [&] {
             panelRect->SetSizeDelta({900, 700});
         }},
        {"a graphic is turned off", [&] { icon.GetComponent<Image>()->setEnabled(false); }},
        {"and on again", [&] { icon.GetComponent<Image>()->setEnabled(true); }},
        {"an object is hidden", [&] { side.SetActive(false); }},
        {"and shown again", [&] { side.SetActive(true); }},
        {"a graphic is added",
         [&] {
             Node("Extra", side, {0, 0}, {0, 0}, {10, 10}).AddComponent<Image>();
         }},
        {"a graphic is destroyed",
         [&] { engine->Destroy(engine->Find("Dot")->GetComponent<Image>()); }},
        {"siblings change places", [&] { engine->Find("Bar")->SetAsFirstSibling(); }},
        {"an object moves",
         [&] {
             side.GetComponent<RectTransform>()->SetAnchoredPosition({-120, -90});
         }},
        {"the panel stops clipping", [&] { panelRect->setClipChildren(false); }},
    };
    Frames(1);
    for (const Case& c : cases) {
        c.change();
        Frames(1);
        const std::vector<float> kept = DrawListOf(*render);
        engine->ForEachObject([](SceneObject& o) { o.MarkLayoutDirty(); });
        render->Layout(*engine);
        EXPECT_EQ(kept, DrawListOf(*render)) << c.what;
    }
}

TEST_F(RenderTest, RenderedTextIsCachedUntilItChanges) {
    BuildScene(*engine);
    Text* text = engine->Find("Label")->GetComponent<Text>();
    render->Capture(*engine);
    render->Capture(*engine);
    EXPECT_EQ(text->renderCount(), 1);
    text->setColor({1, 0, 0, 1});  // only re-tinted
    render->Capture(*engine);
    EXPECT_EQ(text->renderCount(), 1);
    text->setText("Adiós");
    render->Capture(*engine);
    EXPECT_EQ(text->renderCount(), 2);
}

TEST_F(RenderTest, FillAmountIsClampedToZeroOne) {
    BuildScene(*engine);
    Image* fill = engine->Find("Bar")->GetComponent<Image>();
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}}) {
        fill->setFillAmount(in);
        EXPECT_FLOAT_EQ(fill->fillAmount(), out);
    }
    Picture p = render->Capture(*engine);
    EXPECT_EQ(p.At(780, 1800), 0x00FF00u);  // full now
}

TEST_F(RenderTest, WorldSpritesDrawAtTheirWorldPositionBehindTheCanvas) {
    auto bmp = Bitmap::Create(100, 100);
    SDL_FillRect(bmp->surface(), nullptr, 0xFFFF0000);
    Sprite red;
    red.bitmap = bmp;
    red.width = red.height = 100;
    SceneObject& piece = engine->CreateObject("Piece");
    piece.setPosition({1, -1, 0});
    piece.AddComponent<SpriteRenderer>().setSprite(red);  // 100 px at 100 per unit: 1 unit
    SceneObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& cover = engine->CreateObject("Cover", &canvas);
    cover.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {192 + 96, -192}, {192, 192});
    cover.AddComponent<Image>().setColor({0, 0, 1, 1});
    Frames(1);
    Picture p = render->Capture(*engine);
    // One world unit is 192 pixels; world (1, -1) is pixel (732, 1152).
    EXPECT_EQ(p.At(732 - 50, 1152), 0xFF0000u);
    EXPECT_EQ(p.At(732 - 90, 1152 + 90), 0xFF0000u);
    EXPECT_NE(p.At(732 - 100, 1152), 0xFF0000u);  // just outside the sprite
    EXPECT_EQ(p.At(732 + 50, 1152), 0x0000FFu);   // the canvas draws over the world
}

TEST_F(RenderTest, ANineSliceFrameShowsNoSeamsWhileAnAnimationScalesIt) {
    auto bmp = Bitmap::Create(96, 96);
    SDL_FillRect(bmp->surface(), nullptr, 0xFFFFFFFF);
    Sprite white;
    white.bitmap = bmp;
    white.width = white.height = 96;
    SceneObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    engine->CreateObject("Back", &canvas).AddComponent<RectTransform>().Stretch();
    engine->Find("Back")->AddComponent<Image>().setColor({0, 0, 0, 1});
    SceneObject& frame = engine->CreateObject("Frame", &canvas);
    frame.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.3f, 0.7f}, {601, 401});
    Image& image = frame.AddComponent<Image>();
    image.setSprite(white);
    image.setType(ImageType::Sliced);
    image.setSliceBorder(32, 1.3f);
    // The scales an opening animation passes through.
    for (float scale : {0.82f, 0.9137f, 0.977f, 1.0f, 1.0313f}) {
        frame.setLocalScale({scale, scale, 1});
        Frames(1);
        Picture p = render->Capture(*engine);
        const int inX = static_cast<int>(540 - 280 * scale), outX = 540 + 280 * scale;
        const int inY = static_cast<int>(960 - 180 * scale), outY = 960 + 180 * scale;
        int dark = 0;
        for (int x = inX; x <= outX; ++x) dark += p.At(x, 960) != 0xFFFFFFu;
        for (int y = inY; y <= outY; ++y) dark += p.At(540, y) != 0xFFFFFFu;
        EXPECT_EQ(dark, 0) << "scale " << scale;
    }
}

void WritePng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, SpriteSheetsLoadInStoredOrderWithoutRegardToCase) {
    std::filesystem::create_directories(dataDir + "/Sprites/Gatos");
    WritePng(dataDir + "/Sprites/Gatos/Sheet.png", 64, 32);
    std::ofstream(dataDir + "/Sprites/Gatos/Sheet.sheet") << "# name x y w h [px py]\n"
                                                             "gato_1 32 0 32 32\n"
                                                             "gato_0 0 0 32 32 0.5 0\n"
                                                             "broken line\n";
    WritePng(dataDir + "/Sprites/Fondo_1.png", 8, 4);
    Resources& res = *Resources::Of(*engine);
    LogCapture log;
    std::vector<Sprite> all = res.LoadAll("sprites/GATOS/sheet");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "gato_1");
    EXPECT_EQ(all[0].x, 32);
    EXPECT_EQ(all[1].name, "gato_0");
    EXPECT_EQ(all[1].pivot, (Vec2{0.5f, 0}));
    EXPECT_TRUE(log.Contains("line 4"));
    auto one = res.LoadSprite("Sprites/Gatos/Sheet/GATO_0");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->x, 0);
    auto plain = res.LoadSprite("SPRITES/fondo_1");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 8);
    EXPECT_FALSE(res.LoadSprite("Sprites/../../etc/passwd"));
    EXPECT_FALSE(res.LoadSprite("Sprites/Nothing"));
    // Released only once nothing holds them.
    EXPECT_EQ(res.cachedCount(), 2u);
    EXPECT_EQ(res.ReleaseUnused(), 0);
    all.clear();
    one.reset();
    EXPECT_EQ(res.ReleaseUnused(), 1);
    plain.reset();
    EXPECT_EQ(res.ReleaseUnused(), 1);
    EXPECT_EQ(res.cachedCount(), 0u);
}

TEST_F(RenderTest, ASheetSpriteUsesItsPackagedCellOnlyWhenTheCellHasItsSize) {
    std::filesystem::create_directories(dataDir + "/Sprites/Gatos/Sheet_cells");
    WritePng(dataDir + "/Sprites/Gatos/Sheet.png", 64, 32);
    std::ofstream(dataDir + "/Sprites/Gatos/Sheet.sheet") << "gato_0 0 0 32 32 0.5 0\n"
                                                             "gato_1 32 0 32 32\n";
    WritePng(dataDir + "/Sprites/Gatos/Sheet_cells/Gato_0.png", 32, 32);
    WritePng(dataDir + "/Sprites/Gatos/Sheet_cells/gato_1.png", 16, 32);  // not its size
    Resources& res = *Resources::Of(*engine);
    std::vector<Sprite> all = res.LoadAll("Sprites/Gatos/Sheet");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "gato_0");
    EXPECT_EQ(all[0].x, 0);
    EXPECT_EQ(all[0].width, 32);
    EXPECT_EQ(all[0].bitmap->width(), 32);  // the cell, not the sheet
    EXPECT_EQ(all[0].pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(all[1].x, 32);
    EXPECT_EQ(all[1].bitmap->width(), 64);  // the sheet: the cell of the wrong size is ignored
    auto one = res.LoadSprite("Sprites/Gatos/Sheet/gato_0");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->bitmap, all[0].bitmap);
    ASSERT_TRUE(one->bitmap->surface());
    EXPECT_FALSE(all[1].bitmap->decoded());  // drawing the cell leaves the sheet undecoded

    // One sprite by its place in the sheet is the same sprite as LoadAll's at that place.
    for (int i = 0; i < 2; ++i) {
        auto at = res.LoadSheetSprite("sprites/gatos/SHEET", i);
        ASSERT_TRUE(at) << i;
        EXPECT_EQ(at->name, all[i].name);
        EXPECT_EQ(at->bitmap, all[i].bitmap);
        EXPECT_EQ(at->x, all[i].x);
        EXPECT_EQ(at->width, all[i].width);
        EXPECT_EQ(at->pivot, all[i].pivot);
    }
    EXPECT_FALSE(res.LoadSheetSprite("Sprites/Gatos/Sheet", 2));
    EXPECT_FALSE(res.LoadSheetSprite("Sprites/Gatos/Sheet", -1));
    // A plain picture is a sheet of one; a missing one warns as LoadAll does.
    auto cell = res.LoadSheetSprite("Sprites/Gatos/Sheet_cells/gato_0", 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bitmap, all[0].bitmap);
    EXPECT_FALSE(res.LoadSheetSprite("Sprites/Gatos/Sheet_cells/gato_0", 1));
    LogCapture log;
    EXPECT_FALSE(res.LoadSheetSprite("Sprites/Gatos/Nothing", 1));
    EXPECT_TRUE(log.Contains("no sprite at Sprites/Gatos/Nothing"));
}

// The picture index names a sprite's size without opening its PNG, but only for the very file it
// describes: one of another byte size, or written after the index, has its header read.
TEST_F(RenderTest, APictureTakesItsSizeFromThePictureIndexOnlyWhileTheFileIsTheOneIndexed) {
    namespace fs = std::filesystem;
    fs::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Marco.png", index = dataDir + "/pictures.txt";
    WritePng(png, 8, 4);
    const auto bytes = fs::file_size(png);
    auto writeIndex = [&](uintmax_t listedBytes) {
        // 5 x 3 is not the header's size, so the sprite shows which of the two was read.
        std::ofstream(index) << "# path width height bytes\n"
                             << "Sprites/marco.png 5 3 " << listedBytes << "\n"
                             << "Sprites/broken.png 5 x 10\n";
        fs::last_write_time(png, fs::last_write_time(index) - std::chrono::seconds(5));
    };
    Resources& res = *Resources::Of(*engine);
    struct Case {
        const char* what;
        std::function<void()> change;
        int width, height;
    };
    const Case cases[] = {
        {"as indexed", [&] { writeIndex(bytes); }, 5, 3},
        {"another byte size", [&] { writeIndex(bytes + 1); }, 8, 4},
        {"written after the index",
         [&] {
             writeIndex(bytes);
             fs::last_write_time(png, fs::last_write_time(index) + std::chrono::seconds(5));
         },
         8, 4},
        {"no index", [&] { fs::remove(index); }, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        res.ReleaseUnused();
        res.Rescan();
        auto sprite = res.LoadSprite("Sprites/Marco");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width, c.width);
        EXPECT_EQ(sprite->height, c.height);
        EXPECT_FALSE(sprite->bitmap->decoded());
    }
}

// The packaged cells hold exactly the pixels of their sheet rectangles, so a cat drawn from its
// cell looks as it did drawn from the sheet.
TEST(PackagedCells, EveryCellHasThePixelsOfItsSheetRectangle) {
    for (const char* sheet : {"Sprites/AtlasGatos/Gatos", "Sprites/Items/Items"}) {
        SCOPED_TRACE(sheet);
        Resources cells(QM_ASSETS_DIR);
        std::vector<Sprite> fromCells = cells.LoadAll(sheet);
        ASSERT_FALSE(fromCells.empty());
        {
            // The same sheet without its cells folder: sprites cut from the whole picture.
            const std::string dir = testing::TempDir() + "/qm-cells-" + std::to_string(::getpid());
            const std::string base = std::string(QM_ASSETS_DIR) + "/" + sheet;
            std::filesystem::create_directories(dir);
            std::filesystem::copy_file(base + ".png", dir + "/s.png",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(base + ".sheet", dir + "/s.sheet",
                                       std::filesystem::copy_options::overwrite_existing);
            Resources plain(dir);
            std::vector<Sprite> fromSheet = plain.LoadAll("s");
            ASSERT_EQ(fromSheet.size(), fromCells.size());
            for (size_t i = 0; i < fromCells.size(); ++i) {
                const Sprite& c = fromCells[i];
                const Sprite& w = fromSheet[i];
                ASSERT_NE(c.bitmap, w.bitmap) << c.name << " has no cell";
                ASSERT_EQ(c.x, 0);
                ASSERT_EQ(c.width, w.width);
                ASSERT_EQ(c.height, w.height);
                SDL_Surface* cs = c.bitmap->surface();
                SDL_Surface* ws = w.bitmap->surface();
                for (int y = 0; y < c.height; ++y) {
                    const auto* a = static_cast<const uint8_t*>(cs->pixels) + y * cs->pitch;
                    const auto* b =
                        static_cast<const uint8_t*>(ws->pixels) + (w.y + y) * ws->pitch + w.x * 4;
                    ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(c.width) * 4), 0)
                        << c.name << " row " << y;
                }
            }
            std::filesystem::remove_all(dir);
        }
    }
}

// A warm start reads pictures back from the data folder; an entry that no longer matches its
// packaged file, or that was cut short or damaged, must never reach the screen.
TEST_F(RenderTest, KeptPixelsAreUsedOnlyWhileWholeAndAsNewAsThePackagedPicture) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Azul.png", cache = dataDir + "/pixels";
    const std::string entry = cache + "/sprites+azul.argb";
    WritePng(png, 6, 3);
    auto pixelsOf = [](SDL_Surface* s) {
        std::vector<Uint32> v;
        if (s)
            for (int y = 0; y < s->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                v.insert(v.end(), row, row + s->w);
            }
        return v;
    };
    auto load = [&] {
        Resources r(dataDir);
        r.SetPixelCacheDir(cache);
        auto sprite = r.LoadSprite("Sprites/Azul");
        return sprite ? pixelsOf(sprite->bitmap->surface()) : std::vector<Uint32>{};
    };
    const std::vector<Uint32> fresh = load();
    ASSERT_EQ(fresh, std::vector<Uint32>(18, 0xFF336699u));
    ASSERT_TRUE(std::filesystem::exists(entry));
    // Other pixels planted as a valid entry for the packaged file are what the next start sees.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(other, nullptr, 0xFF00FF00u);
    auto plant = [&] { ASSERT_TRUE(PixelCache::Write(entry, png, other)); };
    plant();
    EXPECT_EQ(load(), std::vector<Uint32>(18, 0xFF00FF00u));
    // Mapped instead of read (a window's kept scaled copies), the same checks hold.
    auto mapped = [&] {
        auto m = MappedPixels::Map(entry, png, 6, 3);
        return m ? pixelsOf(m->surface()) : std::vector<Uint32>{};
    };
    EXPECT_EQ(mapped(), std::vector<Uint32>(18, 0xFF00FF00u));

    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"cut short", [&] { std::filesystem::resize_file(entry, 40); }},
        {"one pixel byte changed",
         [&] {
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('\x7f');
         }},
        {"longer than its picture", [&] { std::ofstream(entry, std::ios::app) << "xx"; }},
        {"older than the packaged file",
         [&] {
             std::filesystem::last_write_time(
                 png, std::filesystem::last_write_time(png) + std::chrono::hours(1));
         }},
    };
    for (const auto& [what, spoil] : spoilers) {
        SCOPED_TRACE(what);
        plant();
        spoil();
        EXPECT_TRUE(mapped().empty());
        EXPECT_EQ(load(), fresh);  // decoded afresh, not the planted pixels
        SDL_Surface* kept = PixelCache::Read(entry, png, 6, 3);
        EXPECT_EQ(pixelsOf(kept), fresh);  // and written again
        if (kept) SDL_FreeSurface(kept);
    }
    SDL_FreeSurface(other);
}

// The writer keeps copies: the pictures handed to it may be freed at once, and entries handed
// over for the same file are written in order, the last one staying.
TEST_F(RenderTest, KeptPixelsHandedToTheWriterAreAllWrittenByFlushInTheOrderGiven) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Azul.png", cache = dataDir + "/pixels";
    WritePng(png, 6, 3);
    const std::vector<std::pair<std::string, Uint32>> handed = {
        {cache + "/a.argb", 0xFF112233u},
        {cache + "/b.argb", 0xFF445566u},
        {cache + "/a.argb", 0xFF778899u},
    };
    PixelCacheWriter writer;
    for (const auto& [entry, colour] : handed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        writer.Write(entry, png, s);
        SDL_FillRect(s, nullptr, 0xFF000000u);
        SDL_FreeSurface(s);
    }
    writer.Flush();
    for (const auto& [entry, colour] : {handed[1], handed[2]}) {
        SCOPED_TRACE(entry);
        SDL_Surface* kept = PixelCache::Read(entry, png, 6, 3);
        ASSERT_TRUE(kept);
        const auto* p = static_cast<const Uint32*>(kept->pixels);
        EXPECT_EQ(std::vector<Uint32>(p, p + 18), std::vector<Uint32>(18, colour));
        SDL_FreeSurface(kept);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), {}), 2);  // no temp left
}

TEST_F(RenderTest, PicturesAreDecodedWhenFirstDrawnWithTheirOwnPixels) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    WritePng(dataDir + "/Sprites/Azul.png", 6, 3);
    // A file that starts as a PNG of 4 x 2 and then breaks off.
    {
        std::ifstream in(dataDir + "/Sprites/Azul.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        bytes[19] = 4;
        bytes[23] = 2;
        std::ofstream(dataDir + "/Sprites/Roto.png", std::ios::binary) << bytes.substr(0, 40);
    }
    Resources& res = *Resources::Of(*engine);
    auto azul = res.LoadSprite("Sprites/Azul");
    ASSERT_TRUE(azul);
    EXPECT_FALSE(azul->bitmap->decoded());  // the size comes from the header alone
    EXPECT_EQ(azul->width, 6);
    EXPECT_EQ(azul->height, 3);
    SDL_Surface* s = azul->bitmap->surface();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(static_cast<const Uint32*>(s->pixels)[5], 0xFF336699u);

    LogCapture log;
    auto roto = res.LoadSprite("Sprites/Roto");
    ASSERT_TRUE(roto);
    EXPECT_EQ(roto->width, 4);
    SDL_Surface* blank = roto->bitmap->surface();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->w, 4);
    EXPECT_EQ(static_cast<const Uint32*>(blank->pixels)[0], 0u);  // drawn as nothing
    EXPECT_TRUE(log.Contains("cannot read"));
}

// A window's target in miniature: SDL's software renderer on a surface of its own, scaling with
// linear filtering as a window does, counting the frames it shows.
class ShownTarget final : public RenderTarget {
public:
    ShownTarget(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        smoothScaling_ = true;
    }
    ~ShownTarget() override {
        ReleaseTextures();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_FreeSurface(surface_);
    }
    bool offscreen() const override { return true; }
    void Present() override { ++presented_; }
    // The pixels of `texture` copied over the whole surface.
    std::vector<Uint32> Copied(SDL_Texture* texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
        std::vector<Uint32> out(static_cast<size_t>(surface_->w) * surface_->h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             surface_->w * 4);
        return out;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

TEST_F(RenderTest, AWindowsFirstFrameKeepsTheCopiesItScalesAndTheNextStartReadsThemBack) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Azul.png", cache = dataDir + "/pixels";
    WritePng(png, 6, 3);
    const SDL_Rect whole{0, 0, 6, 3};
    const std::string entry = PixelCache::ScaledEntry(cache + "/sprites+azul", 0, 0, 6, 3, 0, true);
    struct Start {
        std::unique_ptr<Resources> resources;
        std::shared_ptr<Bitmap> bitmap;
    };
    auto start = [&] {
        Start s{std::make_unique<Resources>(dataDir), nullptr};
        s.resources->SetPixelCacheDir(cache);
        s.bitmap = s.resources->LoadSprite("Sprites/Azul")->bitmap;
        return s;
    };
    {
        Start first = start();
        ShownTarget window(12, 6);
        SDL_Texture* t = window.ScaledTextureFor(first.bitmap, whole, 12, 6, false, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(window.Copied(t), std::vector<Uint32>(72, 0xFF336699u));
        window.Present();
        // Copies scaled after the first frame shown (a resize, a panel) are not kept.
        ASSERT_TRUE(window.ScaledTextureFor(first.bitmap, whole, 18, 9, false, true));
    }
    // Written beside drawing, and all written once the window is gone.
    ASSERT_TRUE(std::filesystem::exists(entry));
    EXPECT_FALSE(std::filesystem::exists(
        PixelCache::ScaledEntry(cache + "/sprites+azul", 0, 0, 6, 3, 2, true)));
    // The next start reads the kept copy (here planted with other pixels) and never decodes.
    auto plant = [&] {
        SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 12, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(green, nullptr, 0xFF00FF00u);
        ASSERT_TRUE(PixelCache::Write(entry, png, green));
        SDL_FreeSurface(green);
    };
    plant();
    {
        Start next = start();
        ShownTarget window(12, 6);
        SDL_Texture* t = window.ScaledTextureFor(next.bitmap, whole, 12, 6, false, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(window.Copied(t), std::vector<Uint32>(72, 0xFF00FF00u));
        EXPECT_FALSE(next.bitmap->decoded());
    }
    // Drawn at another size, or once the packaged picture is newer, it is scaled afresh.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"another size", [] {}},
        {"a newer packaged picture",
         [&] {
             std::filesystem::last_write_time(
                 png, std::filesystem::last_write_time(png) + std::chrono::hours(1));
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        plant();
        change();
        const int w = std::string(what) == "another size" ? 24 : 12;
        Start again = start();
        ShownTarget window(w, 6);
        SDL_Texture* t = window.ScaledTextureFor(again.bitmap, whole, w, 6, false, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(window.Copied(t), std::vector<Uint32>(static_cast<size_t>(w) * 6, 0xFF336699u));
        EXPECT_TRUE(again.bitmap->decoded());
    }
}

// A picture that will be drawn soon can be decoded ahead on a thread of its own; drawing then
// takes its pixels, and one dropped before it is drawn takes its pixels with it.
// Two bars of one nine-slice picture draw its regions at two sizes in one frame: the size drawn
// first stays kept, on the first start and on the next, instead of each start writing both.
TEST_F(RenderTest, APartTheFirstFrameDrawsAtTwoSizesStaysKeptAtTheFirst) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Azul.png", cache = dataDir + "/pixels";
    WritePng(png, 6, 3);
    const SDL_Rect whole{0, 0, 6, 3};
    const std::string entry = PixelCache::ScaledEntry(cache + "/sprites+azul", 0, 0, 6, 3, 0, true);
    for (const char* start : {"first start", "next start"}) {
        SCOPED_TRACE(start);
        Resources resources(dataDir);
        resources.SetPixelCacheDir(cache);
        auto bitmap = resources.LoadSprite("Sprites/Azul")->bitmap;
        {
            ShownTarget window(18, 9);
            ASSERT_TRUE(window.ScaledTextureFor(bitmap, whole, 12, 6, false, false));
            ASSERT_TRUE(window.ScaledTextureFor(bitmap, whole, 18, 9, false, false));
        }
        SDL_Surface* kept = PixelCache::Read(entry, png, 12, 6);
        EXPECT_TRUE(kept);
        if (kept) SDL_FreeSurface(kept);
    }
}

// A frame drawn into its pixels on the next start takes a region's kept scaled copy without
// decoding its picture (telling whether the region has one colour would), with the pixels a
// decoded picture gives.
TEST_F(RenderTest, TheNextStartDrawsAKeptRegionIntoTheFramesPixelsWithoutDecoding) {
    std::filesystem::create_directories(dataDir + "/Sprites");
    const std::string png = dataDir + "/Sprites/Rayas.png", cache = dataDir + "/pixels";
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < 8; ++x) {
        const SDL_Rect column{x, 0, 1, 4};
        SDL_FillRect(stripes, &column, x % 2 ? 0xFF2080C0u : 0x80E06030u);
    }
    ASSERT_EQ(IMG_SavePNG(stripes, png.c_str()), 0);
    SDL_FreeSurface(stripes);
    SceneObject& canvas = MakeCanvas();
    Image& image = Node("Rayas", canvas, {0.5f, 0.5f}, {0, 0}, {300, 150}).AddComponent<Image>();
    auto start = [&](bool& decoded) {
        Resources resources(dataDir);
        resources.SetPixelCacheDir(cache);
        auto sprite = resources.LoadSprite("Sprites/Rayas");
        EXPECT_TRUE(sprite);
        if (!sprite) return qm::Picture{};
        image.setSprite(*sprite);
        qm::Picture drawn;
        {
            RenderSystem renderer(std::make_unique<HeadlessTarget>(1080, 1920));
            renderer.Layout(*engine);
            renderer.DrawFrame();
            drawn = renderer.target().ReadPixels();
        }
        decoded = sprite->bitmap->decoded();
        image.setSprite(Sprite{});
        return drawn;
    };
    bool decodedFirst = false, decodedNext = true;
    const qm::Picture first = start(decodedFirst), next = start(decodedNext);
    EXPECT_TRUE(decodedFirst);
    EXPECT_FALSE(decodedNext);
    EXPECT_TRUE(first.rgb == next.rgb);
    EXPECT_FALSE(first.rgb.empty());
}

TEST(BitmapTest, ADecodingStartedAheadRunsBesideAndGivesTheSamePixels) {
    struct Case {
        bool ahead;
        bool drawn;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.ahead) + std::to_string(c.drawn));
        auto decodedOn = std::make_shared<std::thread::id>();
        auto bitmap = Bitmap::Deferred(4, 2, [decodedOn] {
            *decodedOn = std::this_thread::get_id();
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, 0xFF112233u);
            return s;
        });
        if (c.ahead) bitmap->StartDecoding();
        if (!c.drawn) continue;
        SDL_Surface* pixels = bitmap->surface();
        ASSERT_TRUE(pixels);
        EXPECT_EQ(static_cast<const Uint32*>(pixels->pixels)[7], 0xFF112233u);
        EXPECT_EQ(*decodedOn == std::this_thread::get_id(), !c.ahead);
        EXPECT_EQ(bitmap->surface(), pixels);
    }
}

}  // namespace
}  // namespace qm
