// quillmoor: plays the game in a window, or headless for tests and tools.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/Presentation.h"
#include "engine/Runner.h"
#include "engine/UiCommands.h"
#include "engine/Window.h"
#include "platform/CaptureServices.h"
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
    // --pictures-dir DIR: where the gallery and the GIF captures go (tests give a folder of
    // their own, so no run writes into the player's pictures).
    std::string picturesDir;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--pictures-dir") {
            args.push_back(argv[i]);
        } else if (i + 1 >= argc || !*argv[i + 1]) {
            std::fprintf(stderr, "quillmoor: --pictures-dir needs a folder\n");
            return 2;
        } else {
            picturesDir = argv[++i];
        }
    }
    auto options = qm::ParseCommandLine(static_cast<int>(args.size()), args.data(), error);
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
        window = qm::WindowSystem::Open("Quillmoor");
        if (!window) {
            std::fprintf(stderr,
                         "quillmoor: cannot open a window here; run with --headless, or under "
                         "xvfb-run\n");
            return 2;
        }
    }

    const bool demo =
        std::find(options->extra.begin(), options->extra.end(), "--demo") != options->extra.end();
    qm::Runner runner(*options, [&window, demo, &picturesDir](qm::Engine& engine) {
        // Every engine the runner starts draws into the one window (or off screen).
        qm::InstallPresentation(engine, window.get());
        qm::InstallDesktopCaptureServices(engine, picturesDir);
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
