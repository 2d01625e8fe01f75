// Simulated seconds per wall second of a headless run of the real game, at --speed 1 (frames
// of 1/60 s) and --speed 60 (frames of a second, every fixed step still run).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Runner.h"
#include "scenes/GameSetup.h"

namespace {

void BM_HeadlessSimulatedMinute(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qm-bench-headless";
    std::filesystem::remove_all(dir);
    qm::RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = QM_ASSETS_DIR;
    options.clockStart = qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, qm::DateTimeKind::Utc);
    options.seed = 7;
    options.speed = static_cast<double>(state.range(0));
    qm::Log::SetEchoToStderr(false);
    qm::Runner runner(options, [](qm::Engine& engine) { qm::SetUpGame(engine); });
    runner.StartGame();
    for (auto _ : state) runner.RunFor(60.0);
    runner.StopGame();
    // items = simulated seconds, so items_per_second reads as simulated seconds per second.
    state.SetItemsProcessed(state.iterations() * 60);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessSimulatedMinute)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
