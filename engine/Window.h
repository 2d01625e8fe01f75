#pragma once
// The desktop window: an SDL2 window with an accelerated, vsynced renderer (software when
// no accelerated one exists), resizable; the render target of the engines the runner starts.
// With the software renderer the frame is a surface of the window's size in memory, drawn like
// the off-screen target's (fills and copies straight into its pixels) and shown by copying the
// boxes that changed to the window's own pixels.
// Its events become the app's pause, resume and quit and the input of the current engine:
// the left mouse button is touch 0, real touches keep finger ids from 1, keys by SDL name,
// text input.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/RenderTarget.h"

struct SDL_Window;

namespace qm {

class WindowSystem final : public RenderTarget {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // The smallest the player can make it: the layout keeps its captions readable above it.
    static constexpr int kMinimumWidth = 270;
    static constexpr int kMinimumHeight = 480;
    // Kept free above the window for the desktop's title bar.
    static constexpr int kTitleBarAllowance = 48;

    // Opens the window at the largest 9:16 size that fits the usable area of the screen it
    // opens on, with the icon at `iconPath` (a PNG; none when empty or unreadable); returns
    // nullptr (after logging why) when it cannot. libX11 keeps its compiled compose table in
    // `dataDir`'s `compose-cache/` when it has no cache folder of its own
    // (engine/WindowEnvironment.h).
    static std::unique_ptr<WindowSystem> Open(const char* title, const std::string& iconPath = {},
                                              const std::string& dataDir = {});
    // The largest 9:16 window (client area) that fits a usable area of `usableWidth` ×
    // `usableHeight` pixels below a title bar, never smaller than the minimum.
    static std::pair<int, int> FittedSize(int usableWidth, int usableHeight);
    // Closes the window, or, after EndWithProcess, only writes what it keeps for the next
    // start and leaves the window to the display server.
    ~WindowSystem() override;
    // Says the process ends once this window is gone, so its destruction need not close it:
    // the display server drops the window and its shared pixels with the connection, at
    // once, where closing it costs several round trips to the server. Builds that check for
    // leaks close it all the same.
    void EndWithProcess() { endsWithProcess_ = true; }

    // Handles pending window events. Returns false when the player closed the window.
    bool PumpEvents(Engine& engine);
    void Present() override;
    bool offscreen() const override { return false; }
    SDL_Surface* framePixels() const override;
    // The SDL window itself (its own pixels, its size).
    SDL_Window* sdlWindow() const { return window_; }

private:
    WindowSystem(SDL_Window* window, SDL_Renderer* renderer);
    Vec2 ToPixels(int x, int y) const;
    int FingerId(long long sdlFinger);
    // Draws on a surface of the window's pixel size from now on (remade when that changes);
    // returns false, leaving things as they were, when it cannot.
    bool FitMemoryFrame();
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the frame in memory, with memoryFrame_
    std::map<long long, int> fingers_;
    bool mouseDown_ = false;
    bool endsWithProcess_ = false;
};

}  // namespace qm
