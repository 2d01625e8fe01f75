#pragma once
// The desktop window: an SDL2 window and renderer, its events turned into the app's pause,
// resume and quit. The renderer itself draws nothing yet but the background.

#include <memory>

#include "engine/Engine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace qm {

class WindowSystem final : public EngineSystem {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens the window; returns nullptr (after logging why) when it cannot.
    static std::unique_ptr<WindowSystem> Open(const char* title);
    ~WindowSystem() override;

    // Handles pending window events. Returns false when the player closed the window.
    bool PumpEvents(Engine& engine);
    void Render(Engine& engine) override;

private:
    WindowSystem(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace qm
