// Cost of one UI frame on the software renderer at 1080 x 1920 with 300 widgets: layout and
// drawing when something changed, and the frame when nothing did (layout and change check
// only, no drawing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The clock is declared before the engine because members are destroyed in reverse order, so the
// engine goes while the clock its config points to still exists. The registered builder captures
// this, so a Scene must stay where it was constructed.
struct Scene {
    qm::SimulatedClock clock{qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0)};
    std::unique_ptr<qm::Engine> engine;
    qm::RenderSystem* render = nullptr;
    qm::Image* changing = nullptr;

    Scene() {
        qm::EngineConfig config;
        config.clock = &clock;
        config.preferencesFile.clear();
        config.paths = {std::filesystem::temp_directory_path().string(), QM_ASSETS_DIR};
        engine = std::make_unique<qm::Engine>(config);
        qm::InstallPresentation(*engine, nullptr);
        render = qm::RenderSystem::Of(*engine);
        engine->RegisterScene(1, "bench", [this](qm::Engine& e) {
            auto& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<qm::Canvas>();
            auto& grid = e.CreateObject("Grid", &canvas);
            grid.AddComponent<qm::RectTransform>().Stretch(20);
            auto& layout = grid.AddComponent<qm::GridLayout>();
            layout.setCellSize({200, 120});
            layout.setSpacing({10, 10});
            // Five columns of 200 and four gaps of 10 take 1040 units, the 1080 of the frame less
            // 20 on either side. The 150 cells make 30 rows.
            layout.setFixedColumnCount(5);
            // 100 buttons of an image and a label, and 100 plain images: 300 widgets.
            for (int i = 0; i < 150; ++i) {
                auto& cell = e.CreateObject("Cell" + std::to_string(i), &grid);
                cell.AddComponent<qm::RectTransform>();
                auto& img = cell.AddComponent<qm::Image>();
                img.setColor({0.2f + (i % 5) * 0.15f, 0.4f, 0.8f, 1});
                if (!changing) changing = &img;
                // Cells 0 to 99 also get a button and a label; the other 50 stay plain images.
                if (i < 100) {
                    cell.AddComponent<qm::Button>();
                    auto& label = e.CreateObject("Label", &cell);
                    label.AddComponent<qm::RectTransform>().Stretch(8);
                    auto& t = label.AddComponent<qm::Text>();
                    // Odd cells get Latin text and even ones a CJK character, so both scripts are
                    // laid out. The number keeps the labels distinct, as in "Gato 1" and "猫 2".
                    t.setText(i % 2 ? "Gato " + std::to_string(i) : "猫 " + std::to_string(i));
                    t.setFontSize(36);
                }
            }
        });
        engine->LoadSceneNow(1);
        // One frame and one draw happen before either benchmark's loop, so the cost of the first
        // drawing stays out of the timings.
        engine->Frame(1.0 / 60.0);
        render->DrawIfChanged(*engine);  // texts rendered once
    }
};

void BM_UiFrameChanged(benchmark::State& state) {
    Scene scene;
    int n = 0;
    for (auto _ : state) {
        // Red alternates 1, 0, 1, so each pass differs from the one before, and the first differs
        // from the initial 0.2. Setting the same colour twice could leave nothing to draw.
        scene.changing->setColor({static_cast<float>(++n % 2), 0.5f, 0.5f, 1});
        benchmark::DoNotOptimize(scene.render->DrawIfChanged(*scene.engine));
    }
}
BENCHMARK(BM_UiFrameChanged)->Unit(benchmark::kMillisecond);

void BM_UiFrameUnchanged(benchmark::State& state) {
    Scene scene;
    // Nothing is set between calls, so after the draw in Scene's constructor each pass finds the
    // scene as it was.
    for (auto _ : state) benchmark::DoNotOptimize(scene.render->DrawIfChanged(*scene.engine));
}
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
