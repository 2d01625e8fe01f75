// quillmoor: plays the game in a window, or headless for tests and tools.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Runner.h"
#include "engine/Window.h"
#include "scenes/GameSetup.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Lets each engine the runner starts draw into the one window.
class WindowForward final : public qm::EngineSystem {
public:
    explicit WindowForward(qm::WindowSystem& window) : window_(window) {}
    void Render(qm::Engine& engine) override { window_.Render(engine); }

private:
    qm::WindowSystem& window_;
};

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
        window = qm::WindowSystem::Open("Quillmoor");
        if (!window) {
            std::fprintf(stderr,
                         "quillmoor: cannot open a window here; run with --headless, or under "
                         "xvfb-run\n");
            return 2;
        }
    }

    qm::Runner runner(*options, [&window](qm::Engine& engine) {
        if (window) engine.AddSystem(std::make_unique<WindowForward>(*window));
        qm::SetUpGame(engine);
    });
    if (window) {
        qm::WindowSystem* w = window.get();
        runner.pumpEvents = [w](qm::Engine& engine) { return w->PumpEvents(engine); };
    }
    return runner.Run();
}
