// Switching the language with the shop of fifty entries open: the switch itself (every label
// list, the cat names read from the database, the shop's fifty names) and the next drawn frame,
// in which every changed text is laid out and rendered again in its new script, against the
// same frame redrawn with no text changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchCastle.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ShopOpen {
    qm::SimulatedClock clock{
        qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc)};
    std::string dir = qm::bench::TempDir();
    std::unique_ptr<qm::Engine> engine;
    int idioma = 0;

    ShopOpen() {
        engine = qm::bench::StartCastle(clock, dir);
        qm::ManejadorDatos::Instance().noMostrarTutorial();
        qm::DatabaseManager::Instance().ActualizarGatoMaximo(49);
        engine->Quit();
        engine.reset();  // its managers go before the next start's claim their places
        engine = qm::bench::StartCastle(clock, dir);
        qm::UIManager::Instance()->AbrirCatShopContent();
        for (int i = 0; i < 30; ++i) engine->Frame(kFrame);
        qm::RenderSystem::Of(*engine)->DrawIfChanged(*engine);
    }
    ~ShopOpen() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // The next of the six languages, round and round.
    void Cambiar() {
        idioma = (idioma + 1) % 6;
        qm::IdiomaController::Instance()->cambiarIdioma(idioma);
    }
    int Renders() {
        int n = 0;
        engine->ForEachObject([&](qm::SceneObject& o) {
            if (auto* t = o.GetComponent<qm::Text>()) n += t->renderCount();
        });
        return n;
    }
};

void BM_CambiarIdiomaShopOpen(benchmark::State& state) {
    qm::LogCapture quiet;
    ShopOpen castle;
    for (auto _ : state) castle.Cambiar();
}
BENCHMARK(BM_CambiarIdiomaShopOpen)->Unit(benchmark::kMicrosecond);

// One frame drawn after each switch; "texts" counts the texts rendered again in it.
void BM_FrameAfterLanguageSwitchShopOpen(benchmark::State& state) {
    qm::LogCapture quiet;
    ShopOpen castle;
    qm::RenderSystem& render = *qm::RenderSystem::Of(*castle.engine);
    int64_t renders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        castle.Cambiar();
        const int before = castle.Renders();
        state.ResumeTiming();
        castle.engine->Frame(kFrame);
        render.DrawIfChanged(*castle.engine);
        state.PauseTiming();
        renders += castle.Renders() - before;
        state.ResumeTiming();
    }
    state.counters["texts"] =
        benchmark::Counter(static_cast<double>(renders), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAfterLanguageSwitchShopOpen)->Unit(benchmark::kMillisecond);

// The baseline: the same frame drawn again after a change that renders no text, so the
// difference to the frame above is the texts' layout and rendering.
void BM_FrameRedrawnShopOpen(benchmark::State& state) {
    qm::LogCapture quiet;
    ShopOpen castle;
    qm::RenderSystem& render = *qm::RenderSystem::Of(*castle.engine);
    qm::Image* fondo = castle.engine->Find("catShopContent")->GetComponent<qm::Image>();
    bool claro = false;
    for (auto _ : state) {
        state.PauseTiming();
        claro = !claro;
        fondo->setColor(claro ? qm::Color{1, 1, 1, 0.99f} : qm::Color::White());
        state.ResumeTiming();
        castle.engine->Frame(kFrame);
        render.DrawIfChanged(*castle.engine);
    }
}
BENCHMARK(BM_FrameRedrawnShopOpen)->Unit(benchmark::kMillisecond);

}  // namespace
