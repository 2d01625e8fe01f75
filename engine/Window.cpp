#include "engine/Window.h"

#include <SDL.h>

#include "engine/Log.h"

namespace qm {

std::unique_ptr<WindowSystem> WindowSystem::Open(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                         kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WindowSystem>(new WindowSystem(window, renderer));
}

WindowSystem::WindowSystem(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

WindowSystem::~WindowSystem() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowSystem::PumpEvents(Engine& engine) {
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
                break;
            default:
                break;
        }
    }
    return true;
}

void WindowSystem::Render(Engine& engine) {
    // A soft lilac dusk: the castle's sky until the real scene draws over it.
    SDL_SetRenderDrawColor(renderer_, 0xE9, 0xDD, 0xF7, 0xFF);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace qm
