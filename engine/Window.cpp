#include "engine/Window.h"

#include <SDL.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "engine/FramePixels.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PngFile.h"
#include "engine/Portability.h"
#include "engine/WindowEnvironment.h"

namespace qm {

namespace {
// Whether the machine has a graphics device OpenGL could draw on (a DRM node, or the
// vendor's own device). Elsewhere than Linux it is taken to have one.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}
}  // namespace

std::pair<int, int> WindowSystem::FittedSize(int usableWidth, int usableHeight) {
    int height = usableHeight - kTitleBarAllowance;
    int width = height * 9 / 16;
    if (width > usableWidth) {
        width = usableWidth;
        height = width * 16 / 9;
    }
    if (width < kMinimumWidth || height < kMinimumHeight) return {kMinimumWidth, kMinimumHeight};
    return {width, height};
}

std::unique_ptr<WindowSystem> WindowSystem::Open(const char* title, const std::string& iconPath,
                                                 const std::string& dataDir) {
    bool videoStarted = false;
    {
        // Only for SDL's start of the video, which opens the input method (libX11 compiles or
        // maps the compose table there) and starts no thread.
        const WindowEnvironment environment(dataDir);
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!videoStarted) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches stay touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // 540 × 960 and a title bar do not fit a laptop screen of 768 or 900 pixels: the size
    // follows the screen the window opens on.
    int width = kDefaultWidth, height = kDefaultHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        std::tie(width, height) = FittedSize(usable.w, usable.h);
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    if (!iconPath.empty()) {
        std::string error;
        if (SDL_Surface* icon = PngFile::Decode(iconPath, error)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("Window: no icon at " + iconPath + ": " + error);
        }
    }
    // SDL's software renderer shows its frame through the window's own pixels (shared memory
    // on X11), not through a second, OpenGL renderer that draws the whole window once more
    // for every frame shown.
    auto softwareShowsItsOwnPixels = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) softwareShowsItsOwnPixels();
    // Without a graphics device node OpenGL can only be drawn on the CPU: the software
    // renderer is chosen without first making an OpenGL renderer to ask (loading Mesa's
    // compiler and building its shaders costs a start a few tenths of a second).
    SDL_Renderer* renderer = nullptr;
    if (!(driver && *driver) && !HasGraphicsDevice()) {
        Log::Info("Window: no graphics device here; drawing with the software renderer");
        softwareShowsItsOwnPixels();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL drawn on the CPU (Mesa's llvmpipe or softpipe: no graphics card, a virtual or
    // remote display) draws the whole window again for every frame shown; SDL's software
    // renderer does the drawing on the CPU anyway and shows only its own pixels. A renderer
    // the player chose (SDL_RENDER_DRIVER) is kept.
    if (renderer && !(driver && *driver)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
            SDL_strncmp(info.name, "opengl", 6) == 0) {
            using GetString = const unsigned char* (*)(unsigned int);
            constexpr unsigned int kGlRenderer = 0x1F01;
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const char* name =
                getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
            if (name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") ||
                         SDL_strstr(name, "Software Rasterizer"))) {
                Log::Info(std::string("Window: OpenGL is drawn on the CPU here (") + name +
                          "); drawing with the software renderer");
                SDL_DestroyRenderer(renderer);
                softwareShowsItsOwnPixels();
                renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (!renderer) {
        softwareShowsItsOwnPixels();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_StartTextInput();
    std::unique_ptr<WindowSystem> system(new WindowSystem(window, renderer));
    // SDL's software renderer on a window draws into a frame texture whose pixels only it can
    // reach; a surface of our own is drawn like the off-screen target's, several times faster.
    SDL_RendererInfo info{};
    if (pixels::kFramePixels && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        SDL_strcmp(info.name, "software") == 0)
        system->FitMemoryFrame();
    return system;
}

WindowSystem::WindowSystem(SDL_Window* window, SDL_Renderer* renderer) : window_(window) {
    renderer_ = renderer;
    smoothScaling_ = true;  // as SDL_HINT_RENDER_SCALE_QUALITY asks of the renderer
}

WindowSystem::~WindowSystem() {
    ReleaseTextures();
    if (endsWithProcess_ && !QM_LEAK_CHECKED) return;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowSystem::FitMemoryFrame() {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        Log::Warning(std::string("Window: no window surface to show the frame on: ") +
                     SDL_GetError());
        return false;
    }
    if (surface_ && surface_->w == screen->w && surface_->h == screen->h) return true;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Warning(std::string("Window: cannot make the frame in memory: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // shown as drawn, like a frame texture
    // Textures belong to the renderer they were made on.
    ReleaseTextures();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    memoryFrame_ = true;
    Invalidate();  // the new surface holds no frame yet
    return true;
}

SDL_Surface* WindowSystem::framePixels() const {
    return memoryFrame_ && !SDL_MUSTLOCK(surface_) ? surface_ : nullptr;
}

void WindowSystem::Present() {
    if (memoryFrame_) {
        // Only the boxes drawn since the last present are copied to the window's pixels and
        // sent to the display; the rest of them still show the frame before.
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        std::vector<SDL_Rect> rects;
        for (const PixelBox& b : drawnBoxes_) {
            SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_Rect to = r;
            if (screen && SDL_BlitSurface(surface_, &r, screen, &to) == 0 && to.w > 0 && to.h > 0)
                rects.push_back(to);
        }
        drawnBoxes_.clear();
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        ++presented_;
        return;
    }
    drawnBoxes_.clear();
    // The frame is kept in its own texture, drawn only where it changed; the screen gets all
    // of it, one copy.
    if (SDL_Texture* frame = keptFrame()) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    ++presented_;
}

Vec2 WindowSystem::ToPixels(int x, int y) const {
    // Window coordinates to drawn pixels (they differ on high-density screens).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(pw, ph);
    return {x * static_cast<float>(pw) / ww, y * static_cast<float>(ph) / wh};
}

int WindowSystem::FingerId(long long sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    for (bool used = true; used; ++id) {
        used = false;
        for (auto& [k, v] : fingers_) used = used || v == id;
        if (!used) break;
    }
    fingers_[sdlFinger] = id;
    return id;
}

bool WindowSystem::PumpEvents(Engine& engine) {
    Input* input = Input::Of(engine);
    int pw = 0, ph = 0;
    OutputSize(pw, ph);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.Pause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.Resume();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.Pause();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine.Resume();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                Invalidate();  // the kept frame's pixels are gone
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (input && event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    input->PointerDown(0, ToPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (input && event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    input->PointerUp(0, ToPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (input && event.motion.which != SDL_TOUCH_MOUSEID) {
                    const Vec2 p = ToPixels(event.motion.x, event.motion.y);
                    if (mouseDown_)
                        input->PointerMove(0, p);
                    else
                        input->PointerHover(p);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                const Vec2 p{event.tfinger.x * pw, event.tfinger.y * ph};
                const int id = FingerId(static_cast<long long>(event.tfinger.fingerId));
                if (event.type == SDL_FINGERDOWN) input->PointerDown(id, p);
                if (event.type == SDL_FINGERMOTION) input->PointerMove(id, p);
                if (event.type == SDL_FINGERUP) {
                    input->PointerUp(id, p);
                    fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
                }
                break;
            }
            case SDL_KEYDOWN:
                if (input && !event.key.repeat) {
                    SDL_Keycode k = event.key.keysym.sym;
                    if (k == SDLK_AC_BACK) k = SDLK_ESCAPE;
                    input->KeyDown(SDL_GetKeyName(k));
                }
                break;
            case SDL_TEXTINPUT:
                if (input) input->TextInput(event.text.text);
                break;
            default:
                break;
        }
    }
    // A resized window has a new surface of its own: the frame follows its size.
    if (memoryFrame_) FitMemoryFrame();
    return true;
}

}  // namespace qm
