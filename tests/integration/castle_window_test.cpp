// A window on SDL's software renderer draws into a frame of its own in memory and shows only
// the boxes drawn since the last present: it copies them to the window's pixels and sends them
// to the display. On SDL's dummy video driver (whose window has pixels of its own in memory,
// taken the same way as an X11 window's shared memory) the castle is played through frames in
// which little changes (the new-cat button pulsing, a dragged cat, the shop opening and
// closing), through windows made larger, smaller and wider, and through what takes the
// window's pixels or the display's without a new size (new window pixels of the same size,
// a resize while minimized, an exposed window). After every present, the window's pixels,
// and a display that received only the boxes sent to it, must be exactly the same frame drawn
// whole at the window's size on an off-screen target of its own.

#include <SDL.h>
#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/FramePixels.h"
#include "engine/RenderSystem.h"
#include "engine/Window.h"

namespace {

// What the display received: the window's pixels in the boxes sent with
// SDL_UpdateWindowSurfaceRects, and, where nothing was sent since the window got its size,
// a colour no frame has.
constexpr uint32_t kNeverSent = 0xFFFF00FFu;
SDL_Surface* shown = nullptr;

void ShowSent(SDL_Window* window, const SDL_Rect* rects, int count) {
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (!pixels) return;
    if (!shown || shown->w != pixels->w || shown->h != pixels->h) {
        if (shown) SDL_FreeSurface(shown);
        shown =
            SDL_CreateRGBSurfaceWithFormat(0, pixels->w, pixels->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(shown, nullptr, kNeverSent);
    }
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = rects[i];
        SDL_BlitSurface(pixels, &r, shown, &r);
    }
}

}  // namespace

// The game's call to send boxes to the display comes here first (this program's definition
// takes the place of the library's), then goes on to SDL's.
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                            int numrects) {
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const auto sdl =
        reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    ShowSent(window, rects, numrects);
    return sdl ? sdl(window, rects, numrects) : -1;
}

namespace qm::test {
namespace {

// The reference: a frame in memory of a given size, drawn as the window draws (straight into
// its pixels, pictures scaled with linear filtering), always whole.
class WholeFrame final : public RenderTarget {
public:
    WholeFrame(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        smoothScaling_ = true;
        presented_ = 1;  // keeps nothing in the pixel cache the window's first frame writes
    }
    ~WholeFrame() override {
        ReleaseTextures();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool offscreen() const override { return true; }
    SDL_Surface* framePixels() const override { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
};

// Where two pictures of one size differ in colour (alpha aside): how many pixels, the first.
std::string Differences(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    long long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < ca->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(ca->pixels) +
                                                           static_cast<size_t>(y) * ca->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(cb->pixels) +
                                                           static_cast<size_t>(y) * cb->pitch);
        for (int x = 0; x < ca->w; ++x)
            if ((ra[x] ^ rb[x]) & 0x00FFFFFFu) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    if (!differing) return {};
    return std::to_string(differing) + " pixels differ, the first at " + std::to_string(firstX) +
           ", " + std::to_string(firstY);
}

class WindowTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        if (!pixels::kFramePixels) GTEST_SKIP() << "the window draws through SDL alone here";
        // The dummy driver whatever the machine has, so every run draws the same way.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        window = WindowSystem::Open("Quillmoor");
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->framePixels(), nullptr) << "the window has no frame in memory";
        presentOn = window.get();
    }
    void TearDown() override {
        MergeTest::TearDown();  // the engine draws on the window: it goes first
        window.reset();
        if (shown) SDL_FreeSurface(shown);
        shown = nullptr;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }

    // One frame of the window loop: its events, the game's frame (drawn where it changed and
    // presented), then the window's pixels and the display against the whole frame.
    void Step() {
        RenderSystem& render = *RenderSystem::Of(*engine);
        const int drawnBefore = render.drawnFrames();
        ASSERT_TRUE(window->PumpEvents(*engine));
        Frames(1);
        ++steps;
        SDL_Surface* pixels = SDL_GetWindowSurface(window->sdlWindow());
        ASSERT_NE(pixels, nullptr);
        const long long screen = static_cast<long long>(pixels->w) * pixels->h;
        if (render.drawnFrames() != drawnBefore) {
            if (render.lastRedrawnArea() < screen) ++partial;
            if (render.lastRedrawnArea() >= screen) ++whole;
            redrawn += render.lastRedrawnArea();
        }
        if (!reference || reference->target().framePixels()->w != pixels->w ||
            reference->target().framePixels()->h != pixels->h) {
            reference =
                std::make_unique<RenderSystem>(std::make_unique<WholeFrame>(pixels->w, pixels->h));
            reference->setIncremental(false);
        }
        reference->camera() = render.camera();
        reference->Layout(*engine);
        reference->DrawFrame();
        SDL_Surface* frame = reference->target().framePixels();
        const std::string at = "frame " + std::to_string(steps) + " at " +
                               std::to_string(pixels->w) + " x " + std::to_string(pixels->h);
        ASSERT_EQ(pixels->w, frame->w) << at;
        ASSERT_EQ(pixels->h, frame->h) << at;
        ASSERT_EQ(Differences(pixels, frame), "") << at << ", in the window's pixels";
        ASSERT_NE(shown, nullptr) << at << ": nothing was sent to the display";
        ASSERT_EQ(Differences(shown, frame), "") << at << ", on the display";
    }
    void Steps(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Step();
    }
    void Tap(Vec2 p) {
        input().PointerDown(0, p);
        Step();
        input().PointerUp(0, p);
        Step();
    }
    void Drag(Vec2 from, Vec2 to) {
        input().PointerDown(0, from);
        Step();
        for (int i = 1; i <= 12 && !HasFatalFailure(); ++i) {
            input().PointerMove(0, from + (to - from) * (i / 12.0f));
            Step();
        }
        input().PointerUp(0, to);
        Step();
    }
    // Handles the window's events and runs a frame without looking at the window: a minimized
    // window shows nothing, and a paused game draws nothing.
    void Unseen() {
        ASSERT_TRUE(window->PumpEvents(*engine));
        Frames(1);
    }
    void Send(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The window was covered and uncovered: the display lost what it showed, SDL says so.
    void Expose() {
        if (shown) SDL_FillRect(shown, nullptr, kNeverSent);
        Send(SDL_WINDOWEVENT_EXPOSED);
        const int wholeBefore = whole;
        Step();
        EXPECT_EQ(whole, wholeBefore + 1) << "an exposed window is not drawn whole";
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(window->sdlWindow(), w, h);
        const int wholeBefore = whole;
        Step();
        int pw = 0, ph = 0;
        window->OutputSize(pw, ph);
        EXPECT_EQ(pw, w);
        EXPECT_EQ(ph, h);
        EXPECT_EQ(whole, wholeBefore + 1) << "a new size is not drawn whole";
    }

    std::unique_ptr<WindowSystem> window;
    std::unique_ptr<RenderSystem> reference;
    int steps = 0, partial = 0, whole = 0;
    long long redrawn = 0;
};

TEST_F(WindowTest, PresentingWhatChangedShowsTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {0, 1}, {3, 4}, {7, 9}}, 8);
    Steps(4);
    // At rest the new-cat button pulses and the spawn bar fills: small boxes.
    partial = 0;
    redrawn = 0;
    Steps(40);
    int w = 0, h = 0;
    window->OutputSize(w, h);
    EXPECT_GT(partial, 30);
    EXPECT_LT(redrawn / 40, static_cast<long long>(w) * h / 10) << "the board at rest redraws much";
    // A cat dragged over a free slot goes back to its own; one dropped on its equal merges.
    ASSERT_NE(GatoDe(4), nullptr);
    Drag(Centro(*GatoDe(4)), Centro(Espacio(2)));
    Steps(20);
    EXPECT_EQ(GatoEn(4), 3);
    Drag(Centro(*GatoDe(0)), Centro(Espacio(1)));
    Steps(30);
    EXPECT_EQ(GatoEn(1), 1);
    Tap(Centro(*engine->Find("ShopButton")));
    Steps(24);  // the panel opening
    ASSERT_TRUE(Activo("catShopContent"));
    SceneObject* cerrar = CerrarTienda();
    ASSERT_NE(cerrar, nullptr);
    Tap(Centro(*cerrar));
    Steps(40);  // and closing: nothing of it stays
    EXPECT_FALSE(Activo("catShopContent"));
    EXPECT_GT(partial, 80);
}

// Larger, smaller, wider than 9:16 (bars beside the board), taller at the same width and
// back: each new size is drawn whole on a new frame, and the small boxes after it are shown on
// the new one.
TEST_F(WindowTest, AResizedWindowShowsTheWholeFrameAtItsNewSize) {
    Tablero({{0, 0}, {3, 4}}, 4);
    Steps(4);
    struct Size {
        int w, h;
    };
    for (const Size s :
         {Size{540, 960}, Size{300, 533}, Size{720, 640}, Size{720, 960}, Size{405, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        partial = 0;
        Resize(s.w, s.h);
        Steps(12);
        EXPECT_GT(partial, 6);
        if (HasFatalFailure()) return;
    }
    // Resized while the shop opens: the panel's frames go on at the new size.
    Tap(Centro(*engine->Find("ShopButton")));
    Steps(6);
    Resize(480, 853);
    Steps(20);
    ASSERT_TRUE(Activo("catShopContent"));
}

// What leaves the window's pixels or the display stale without a new size for the next frame
// to see; after each, the window must show the whole frame again and go on drawing only what
// changes.
class LostPixelsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tablero({{0, 0}, {3, 4}}, 4);
        Steps(4);
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    }
    void ThenPartial() {
        partial = 0;
        Steps(8);
        EXPECT_GE(partial, 6) << "the frames after were not drawn where they changed";
    }
    int w = 0, h = 0;
};

// Made narrower and back before it looks at its events: SDL gives the window new pixels of the
// size it had, and the frame in memory stays as it was.
TEST_F(LostPixelsTest, ResizedAndBackInOneBatchOfEvents) {
    SDL_SetWindowSize(window->sdlWindow(), w - 60, h);
    SDL_SetWindowSize(window->sdlWindow(), w, h);
    const int wholeBefore = whole;
    Step();
    EXPECT_EQ(whole, wholeBefore + 1) << "new pixels of the same size are not drawn whole";
    ThenPartial();
}

// Resized while minimized, larger and back: two new frames in memory, the game paused and
// nothing drawn on either, until it comes back at the size it had.
TEST_F(LostPixelsTest, ResizedWhileMinimizedAndBack) {
    Send(SDL_WINDOWEVENT_MINIMIZED);
    Unseen();
    SDL_SetWindowSize(window->sdlWindow(), w + 90, h + 160);
    Unseen();
    SDL_SetWindowSize(window->sdlWindow(), w, h);
    const int drawnBefore = RenderSystem::Of(*engine)->drawnFrames();
    Unseen();
    EXPECT_EQ(RenderSystem::Of(*engine)->drawnFrames(), drawnBefore) << "a minimized game drew";
    Send(SDL_WINDOWEVENT_RESTORED);
    const int wholeBefore = whole;
    Step();
    EXPECT_EQ(whole, wholeBefore + 1) << "a new frame in memory is not drawn whole";
    ThenPartial();
}

// Covered and uncovered: the display lost what it showed and SDL says so.
TEST_F(LostPixelsTest, Exposed) {
    Expose();
    ThenPartial();
}

}  // namespace
}  // namespace qm::test
