// Drawing: identical pixels for the same scene, no drawing when nothing changed, cached text,
// filled images; resources from PNG files and sprite sheets.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/Log.h"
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

}  // namespace
}  // namespace qm
