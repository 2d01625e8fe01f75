// The castle scene: start to the first drawn frame (a first run that seeds the database, and
// a warm start on a played file), and one frame with sixteen cats on the board, headless and
// on a software-drawn window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchCastle.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/RenderSystem.h"
#include "engine/SimulationSystems.h"
#include "engine/Window.h"
#include "game/EspaciosManager.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "scenes/GameSetup.h"

namespace {

namespace fs = std::filesystem;

struct Castle {
    qm::SimulatedClock clock{
        qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc)};
    std::unique_ptr<qm::Engine> engine;
    qm::RenderTarget* target = nullptr;  // a window; nullptr: the off-screen target

    // Builds the engine and loads the castle; returns once the first frame is drawn.
    void Start(const std::string& dataDir) {
        engine = qm::bench::StartCastle(clock, dataDir, false, target);
        qm::RenderSystem::Of(*engine)->DrawIfChanged(*engine);
    }
    void Quit() {
        engine->Quit();
        engine.reset();
    }
};

void BM_CastleFirstRunToFirstFrame(benchmark::State& state) {
    qm::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = qm::bench::TempDir();
        Castle castle;
        state.ResumeTiming();
        castle.Start(dir);
        state.PauseTiming();
        castle.Quit();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CastleFirstRunToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CastleWarmStartToFirstFrame(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    {
        Castle first;
        first.Start(dir);
        for (int i = 0; i < 8; ++i) qm::SpawnCatManager::Instance()->BuyNewCat(i);
        first.Quit();
    }
    for (auto _ : state) {
        Castle castle;
        castle.Start(dir);
        state.PauseTiming();
        castle.engine.reset();  // no quit: the next start finds the same file
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_CastleWarmStartToFirstFrame)->Unit(benchmark::kMillisecond);

// A full board: 16 slots, a cat in each. Every frame the spawn fill moves. A headless frame
// lays out but draws only when read; the drawn variant also renders it (software renderer,
// 1080 x 1920) where it changed, as a window does every frame that changed.
Castle& FullBoard(Castle& castle, const std::string& dir) {
    castle.Start(dir);
    auto* espacios = castle.engine->FindComponent<qm::EspaciosManager>();
    for (int i = 0; i < 8; ++i) espacios->agregarEspacio();
    for (int i = 0; i < 16; ++i) qm::SpawnCatManager::Instance()->BuyNewCat(i % 12);
    // Two seconds: the first-run panel has finished opening.
    for (int i = 0; i < 120; ++i) castle.engine->Frame(1.0 / 60.0);
    return castle;
}

void BM_CastleFrameWith16Cats(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    Castle castle;
    FullBoard(castle, dir);
    for (auto _ : state) castle.engine->Frame(1.0 / 60.0);
    castle.Quit();
    fs::remove_all(dir);
}
BENCHMARK(BM_CastleFrameWith16Cats)->Unit(benchmark::kMillisecond);

void BM_CastleDrawnFrameWith16Cats(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    Castle castle;
    FullBoard(castle, dir);
    qm::RenderSystem* render = qm::RenderSystem::Of(*castle.engine);
    render->DrawFrame();  // pictures are decoded when first drawn: not part of a frame's cost
    for (auto _ : state) {
        castle.engine->Frame(1.0 / 60.0);
        render->DrawIfChanged(*castle.engine);
    }
    castle.Quit();
    fs::remove_all(dir);
}
BENCHMARK(BM_CastleDrawnFrameWith16Cats)->Unit(benchmark::kMillisecond);

// The same board drawn whole every frame: what a frame costs where everything changed.
void BM_CastleWholeFrameWith16Cats(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    Castle castle;
    FullBoard(castle, dir);
    qm::RenderSystem* render = qm::RenderSystem::Of(*castle.engine);
    render->DrawFrame();
    for (auto _ : state) {
        castle.engine->Frame(1.0 / 60.0);
        render->DrawFrame();
    }
    castle.Quit();
    fs::remove_all(dir);
}
BENCHMARK(BM_CastleWholeFrameWith16Cats)->Unit(benchmark::kMillisecond);

// The same board on a desktop window of 1080 x 1920 drawn by SDL's software renderer (on SDL's
// dummy video driver, so it runs anywhere): a frame of the window loop, its events and the
// game's frame, drawn into the window's frame in memory and presented, the boxes drawn copied
// to the window's own pixels and handed to SDL_UpdateWindowSurfaceRects. This driver shows
// them nowhere: what a display costs besides is bench/window_cpu.sh's. Whole: every frame
// drawn and shown whole, as after a resize or an exposed window; otherwise drawn and shown
// where it changed (the spawn fill, the new-cat button). Counters: the share of the window a
// drawn frame drew, and the share of frames drawn at all.
void SoftwareWindowFrameWith16Cats(benchmark::State& state, bool whole) {
    qm::LogCapture quiet;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    std::unique_ptr<qm::WindowSystem> window = qm::WindowSystem::Open("Quillmoor");
    if (!window || !window->framePixels()) {
        state.SkipWithError("no software-drawn window with its frame in memory here");
        return;
    }
    const std::string dir = qm::bench::TempDir();
    {
        Castle castle;
        castle.target = window.get();
        FullBoard(castle, dir);
        qm::Engine& engine = *castle.engine;
        SDL_SetWindowSize(window->sdlWindow(), 1080, 1920);
        // The new size, then pictures scaled to it once: not part of a frame's cost.
        for (int i = 0; i < 10; ++i) {
            window->PumpEvents(engine);
            engine.Frame(1.0 / 60.0);
        }
        int w = 0, h = 0;
        window->OutputSize(w, h);
        if (w != 1080 || h != 1920) state.SkipWithError("the window did not take 1080 x 1920");
        qm::RenderSystem* render = qm::RenderSystem::Of(engine);
        int drawn = 0;
        double drawnArea = 0;
        for (auto _ : state) {
            if (whole) window->Invalidate();
            window->PumpEvents(engine);
            const int before = render->drawnFrames();
            engine.Frame(1.0 / 60.0);
            if (render->drawnFrames() == before) continue;
            ++drawn;
            drawnArea += static_cast<double>(render->lastRedrawnArea());
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["drawn_share"] =
            drawn ? drawnArea / (static_cast<double>(drawn) * w * h) : 0;
        state.counters["frames_drawn"] = drawn / frames;
        castle.Quit();
    }
    fs::remove_all(dir);
    window.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}
void BM_SoftwareWindowWholeFrameWith16Cats(benchmark::State& state) {
    SoftwareWindowFrameWith16Cats(state, true);
}
BENCHMARK(BM_SoftwareWindowWholeFrameWith16Cats)->Unit(benchmark::kMillisecond);
void BM_SoftwareWindowFrameWith16Cats(benchmark::State& state) {
    SoftwareWindowFrameWith16Cats(state, false);
}
BENCHMARK(BM_SoftwareWindowFrameWith16Cats)->Unit(benchmark::kMillisecond);

// The board at rest: no cat, the first-run panels already seen, nothing touched. The new-cat
// button pulses and the spawn fill moves, the rest of the scene stands still. Headless, so
// nothing is drawn.
void BM_CastleIdleHeadlessFrame(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    Castle castle;
    castle.engine = qm::bench::StartCastle(castle.clock, dir, true);
    for (int i = 0; i < 120; ++i) castle.engine->Frame(1.0 / 60.0);
    for (auto _ : state) castle.engine->Frame(1.0 / 60.0);
    castle.Quit();
    fs::remove_all(dir);
}
BENCHMARK(BM_CastleIdleHeadlessFrame)->Unit(benchmark::kMicrosecond);

// Ten simulated minutes of a headless session with sixteen earning cats, frame by frame: the
// longest frame and the 99th and 99.9th percentiles, in milliseconds (the counters), beside
// the mean (the time).
void BM_TenMinutesWith16CatsFrameTimes(benchmark::State& state) {
    qm::LogCapture quiet;
    const std::string dir = qm::bench::TempDir();
    Castle castle;
    FullBoard(castle, dir);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < 60 * 600; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            castle.engine->Frame(1.0 / 60.0);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    state.counters["max_ms"] = ms.back();
    state.counters["p99_ms"] = at(0.99);
    state.counters["p999_ms"] = at(0.999);
    state.counters["over_16.7ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1000.0 / 60.0));
    castle.Quit();
    fs::remove_all(dir);
}
BENCHMARK(BM_TenMinutesWith16CatsFrameTimes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
