// The floating-cat minigame in full flight: every pooled coin, flame and diamond falling at
// once while the cat follows a held finger. One fixed step (the items' falls, the physics step
// and its trigger contacts) and one whole frame, drawn and undrawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCastle.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RenderSystem.h"
#include "minigames/Cat.h"
#include "minigames/Item.h"
#include "minigames/ObjectPool.h"
#include "minigames/ProgressBarTiempoDeJuego.h"
#include "minigames/Spawner.h"

namespace {

namespace fs = std::filesystem;

struct Minijuego {
    qm::SimulatedClock clock{
        qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc)};
    std::string dir = qm::bench::TempDir();
    std::unique_ptr<qm::Engine> engine;
    std::vector<qm::SceneObject*> items;
    qm::ProgressBarTiempoDeJuego* barra = nullptr;

    Minijuego() {
        engine = qm::bench::StartCastle(clock, dir);
        engine->LoadScene(2);
        engine->Frame(1.0 / 60.0);
        // The scene's own drops stay off: the benchmark keeps every item in the air itself.
        engine->FindComponent<qm::Spawner>()->spawn = false;
        barra = engine->FindComponent<qm::ProgressBarTiempoDeJuego>();
        qm::Input::Of(*engine)->PointerDown(0, {300, 1500});
        engine->Frame(1.0 / 60.0);
        qm::ObjectPool* pool = qm::ObjectPool::Instance();
        for (auto* lista : {&pool->flamePool, &pool->coinPool, &pool->diamondPool})
            for (const auto& h : *lista) items.push_back(h.get());
        Relanzar();
    }
    ~Minijuego() {
        engine->Quit();
        engine.reset();
        fs::remove_all(dir);
    }
    // Every item back in the air, spread over the screen above the cat, and time to spare.
    void Relanzar() {
        for (size_t i = 0; i < items.size(); ++i) {
            qm::SceneObject* item = items[i];
            if (item->activeSelf() && item->position().y > -1) continue;
            const float x = -2.4f + 4.8f * static_cast<float>(i % 8) / 7.0f;
            const float y = 4.5f - 0.8f * static_cast<float>(i / 8);
            item->SetActive(false);
            item->setPosition({x, y, 0});
            item->SetActive(true);
        }
        barra->_valorActual = barra->_valorMaximo;
    }
};

void BM_FloatingCatFixedStepWithFullPools(benchmark::State& state) {
    qm::LogCapture quiet;
    Minijuego juego;
    qm::Physics2D* fisica = qm::Physics2D::Of(*juego.engine);
    std::vector<qm::Item*> caidas;
    for (qm::SceneObject* item : juego.items) caidas.push_back(item->GetComponent<qm::Item>());
    int pasos = 0;
    for (auto _ : state) {
        for (qm::Item* caida : caidas)
            if (caida->object().activeSelf()) caida->FixedUpdate();
        fisica->Simulate(*juego.engine, qm::Time::kFixedDeltaTime);
        if (++pasos % 50 == 0) {
            state.PauseTiming();
            juego.Relanzar();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FloatingCatFixedStepWithFullPools)->Unit(benchmark::kMicrosecond);

void Frames(benchmark::State& state, bool dibujar) {
    qm::LogCapture quiet;
    Minijuego juego;
    qm::RenderSystem* render = qm::RenderSystem::Of(*juego.engine);
    int cuadros = 0;
    for (auto _ : state) {
        juego.engine->Frame(1.0 / 60.0);
        if (dibujar) render->DrawIfChanged(*juego.engine);
        if (++cuadros % 30 == 0) {
            state.PauseTiming();
            juego.Relanzar();
            state.ResumeTiming();
        }
    }
}

void BM_FloatingCatFrameWithFullPools(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FloatingCatFrameWithFullPools)->Unit(benchmark::kMillisecond);

// Game code, physics, animators, particles, layout and the draw list, without drawing.
void BM_FloatingCatUndrawnFrameWithFullPools(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FloatingCatUndrawnFrameWithFullPools)->Unit(benchmark::kMillisecond);

}  // namespace
