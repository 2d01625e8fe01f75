// The merge board at play: one frame with sixteen earning cats and a shop of fifty entries
// (open and drawn, as a player scrolling the shop sees it), and the earning tick of sixteen
// cats, the database work of one 3-second period.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchCastle.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/RenderSystem.h"
#include "engine/SimulationSystems.h"
#include "game/CatShopManager.h"
#include "game/EspaciosManager.h"
#include "game/MergeCat.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "scenes/GameSetup.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Sixteen slots with a cat each, every cat reached (so the shop lists all fifty), and the
// cats past their first payment.
struct Board {
    qm::SimulatedClock clock{
        qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc)};
    std::string dir = qm::bench::TempDir();
    std::unique_ptr<qm::Engine> engine;

    void Load() {
        engine.reset();  // the old castle goes first: its managers hold the scene singletons
        engine = qm::bench::StartCastle(clock, dir);
    }
    Board() {
        Load();
        auto* espacios = engine->FindComponent<qm::EspaciosManager>();
        for (int i = 0; i < 8; ++i) espacios->agregarEspacio();
        for (int i = 0; i < 16; ++i) qm::SpawnCatManager::Instance()->BuyNewCat(i % 12);
        qm::DatabaseManager::Instance().ActualizarGatoMaximo(49);
        engine->Frame(1.0 / 60.0);
        engine->Quit();
        Load();  // the shop builds its entries at start
        for (int i = 0; i < 200; ++i) engine->Frame(1.0 / 60.0);
    }
    ~Board() {
        engine->Quit();
        engine.reset();
        fs::remove_all(dir);
    }
};

void BM_FrameWith16EarningCatsAndA50EntryShop(benchmark::State& state) {
    qm::LogCapture quiet;
    Board board;
    if (static_cast<int>(qm::CatShopManager::Instance()->listaGatosEnLaTienda.size()) != 50)
        state.SkipWithError("the shop should list 50 cats");
    qm::UIManager::Instance()->AbrirCatShopContent();
    for (int i = 0; i < 60; ++i) board.engine->Frame(1.0 / 60.0);  // the panel has opened
    qm::RenderSystem* render = qm::RenderSystem::Of(*board.engine);
    render->DrawFrame();  // pictures are decoded when first drawn: not part of a frame's cost
    // Each frame moves the spawn fill and, once in 180 frames, pays every cat.
    for (auto _ : state) {
        board.engine->Frame(1.0 / 60.0);
        render->DrawIfChanged(*board.engine);
    }
}
BENCHMARK(BM_FrameWith16EarningCatsAndA50EntryShop)->Unit(benchmark::kMillisecond);

// The same frame drawn whole every time (software renderer, 1080 x 1920), as a window draws
// its first frame, one after a resize, or one where most of the screen changed.
void BM_WholeFrameWith16EarningCatsAndA50EntryShop(benchmark::State& state) {
    qm::LogCapture quiet;
    Board board;
    qm::UIManager::Instance()->AbrirCatShopContent();
    for (int i = 0; i < 60; ++i) board.engine->Frame(1.0 / 60.0);  // the panel has opened
    qm::RenderSystem* render = qm::RenderSystem::Of(*board.engine);
    render->DrawFrame();
    for (auto _ : state) {
        board.engine->Frame(1.0 / 60.0);
        render->DrawFrame();
    }
}
BENCHMARK(BM_WholeFrameWith16EarningCatsAndA50EntryShop)->Unit(benchmark::kMillisecond);

// The same frame without drawing: game code, layout and the draw list only (a headless frame
// draws when it is read).
void BM_UndrawnFrameWith16EarningCatsAndA50EntryShop(benchmark::State& state) {
    qm::LogCapture quiet;
    Board board;
    qm::UIManager::Instance()->AbrirCatShopContent();
    for (auto _ : state) board.engine->Frame(1.0 / 60.0);
}
BENCHMARK(BM_UndrawnFrameWith16EarningCatsAndA50EntryShop)->Unit(benchmark::kMillisecond);

void BM_EarningTickOf16Cats(benchmark::State& state) {
    qm::LogCapture quiet;
    Board board;
    auto gatos = board.engine->FindComponents<qm::MergeCat>();
    if (gatos.size() != 16) state.SkipWithError("the board should hold 16 cats");
    qm::DatabaseManager& db = qm::DatabaseManager::Instance();
    std::vector<double> bases;
    for (qm::MergeCat* gato : gatos)
        bases.push_back(db.ObtenerGananciaGatoById(gato->NumeroGato()));
    for (auto _ : state)
        for (size_t i = 0; i < gatos.size(); ++i) gatos[i]->GanarPuntos(bases[i]);
}
BENCHMARK(BM_EarningTickOf16Cats)->Unit(benchmark::kMillisecond);

}  // namespace
