// quillmoor: plays the game in a window, or headless for tests and tools.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "app/GameOptions.h"
#include "app/Simulator.h"
#include "app/WebMain.h"
#include "engine/App.h"
#include "engine/Presentation.h"
#include "engine/Runner.h"
#include "engine/UiCommands.h"
#include "engine/Window.h"
#include "persistence/SaveArchive.h"
#include "platform/DeploymentSettings.h"
#include "scenes/GameSetup.h"

namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "simulate") return qm::RunSimulate(argc - 2, argv + 2);
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    auto game = qm::GameOptions::Take(args, error);
    std::vector<char*> rest{argv[0]};
    for (std::string& a : args) rest.push_back(a.data());
    auto options = game ? qm::ParseCommandLine(static_cast<int>(rest.size()), rest.data(), error)
                        : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        if (error.find("usage:") != std::string::npos)
            std::fprintf(stderr,
                         "                 [--ads desktop|fill|none|fail-show] "
                         "[--setting KEY=VALUE] [--pictures-dir DIR]\n"
                         "                 [--documents-dir DIR]\n");
        return 2;
    }
    if (options->dataDir.empty()) options->dataDir = qm::AppPaths::DefaultDataDir();
    if (!options->exportSave.empty() || !options->importSave.empty()) {
        const auto result = options->exportSave.empty()
                                ? qm::SaveArchive::Import(options->dataDir, options->importSave)
                                : qm::SaveArchive::Export(options->dataDir, options->exportSave);
        std::fprintf(result.ok ? stdout : stderr, "quillmoor: %s\n", result.message.c_str());
        return result.ok ? 0 : 2;
    }
    if (!options->headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "quillmoor: no display to open a window on; run with --headless, or under "
                     "xvfb-run\n");
        return 2;
    }

    if (options->assetsDir.empty()) options->assetsDir = qm::AppPaths::DefaultAssetsDir();
    std::unique_ptr<qm::WindowSystem> window;
    if (!options->headless) {
        window = qm::WindowSystem::Open(
            "Quillmoor", options->assetsDir + "/Sprites/UI/app_icon.png", options->dataDir);
        if (!window) {
            std::fprintf(stderr,
                         "quillmoor: cannot open a window here; run with --headless, or under "
                         "xvfb-run\n");
            return 2;
        }
    }

    const bool demo =
        std::find(options->extra.begin(), options->extra.end(), "--demo") != options->extra.end();
    qm::DeploymentSettings settings;
    qm::Runner runner(*options, [&window, demo, &game, &settings](qm::Engine& engine) {
        // Every engine the runner starts draws into the one window (or off screen).
        qm::InstallPresentation(engine, window.get());
        qm::DeploymentSettings::Install(engine, settings);
        game->InstallAds(engine);
        game->InstallCapture(engine);
        if (demo)
            qm::SetUpDemo(engine);
        else
            qm::SetUpGame(engine);
    });
    // Read once for the whole run, after the runner has started capturing the log (scripts
    // may expect its lines); every engine the runner starts gets the same values.
    settings = qm::DeploymentSettings::Read(runner.options().assetsDir, game->settings);
    qm::RegisterUiCommands(runner);
    if (window) {
        qm::WindowSystem* w = window.get();
        runner.pumpEvents = [w](qm::Engine& engine) { return w->PumpEvents(engine); };
    }
#ifdef __EMSCRIPTEN__
    if (window) {
        qm::RunInBrowser(runner);  // the browser runs the frames from here on
        return 0;
    }
#endif
    const int status = runner.Run();
    // Every engine is gone, and with it every save; what is left ends with the process.
    if (window) window->EndWithProcess();
    window.reset();
    return status;
}
