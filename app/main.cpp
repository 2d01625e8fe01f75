// quillmoor: plays the game in a window, or headless for tests and tools.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "engine/Presentation.h"
#include "engine/Runner.h"
#include "engine/UiCommands.h"
#include "engine/Window.h"
#include "scenes/GameSetup.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = qm::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 2;
    }
    if (!options->headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "quillmoor: no display to open a window on; run with --headless, or under "
                     "xvfb-run\n");
        return 2;
    }

    std::unique_ptr<qm::WindowSystem> window;
    if (!options->headless) {
        const std::string assets =
            options->assetsDir.empty() ? qm::AppPaths::DefaultAssetsDir() : options->assetsDir;
        window = qm::WindowSystem::Open("Quillmoor", assets + "/Sprites/UI/app_icon.png");
        if (!window) {
            std::fprintf(stderr,
                         "quillmoor: cannot open a window here; run with --headless, or under "
                         "xvfb-run\n");
            return 2;
        }
    }

    const bool demo =
        std::find(options->extra.begin(), options->extra.end(), "--demo") != options->extra.end();
    qm::Runner runner(*options, [&window, demo](qm::Engine& engine) {
        // Every engine the runner starts draws into the one window (or off screen).
        qm::InstallPresentation(engine, window.get());
        if (demo)
            qm::SetUpDemo(engine);
        else
            qm::SetUpGame(engine);
    });
    qm::RegisterUiCommands(runner);
    if (window) {
        qm::WindowSystem* w = window.get();
        runner.pumpEvents = [w](qm::Engine& engine) { return w->PumpEvents(engine); };
    }
    const int status = runner.Run();
    window.reset();
    return status;
}
