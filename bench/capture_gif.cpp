// Saving a 4-second GIF of the castle (40 frames at 270 × 480) while the game goes on: the
// wall time of the save, and the longest main-thread frame while the worker encodes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "BenchCastle.h"
#include "platform/GifRecorder.h"

namespace qm::bench {
namespace {

// Two costs are measured: a recorder's save as the running castle sees it, and the bare encoding
// of forty made-up pictures through WriteGif. The first fills the recorder before timing starts,
// then each iteration starts one save and runs frames until a callback reports its end.
void BM_GifSaveOfFourSecondsWhileTheCastleRuns(benchmark::State& state) {
    SimulatedClock clock{DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc)};
    const std::string dir = TempDir();
    auto engine = StartCastle(clock, dir, true);
    GifSettings settings;
    settings.folder = dir + "/Quillmoor";
    GifRecorder& recorder = GifRecorder::Install(*engine, std::make_unique<GifRecorder>(settings));
    recorder.Record();
    for (int i = 0; i < 4 * 60; ++i) engine->Frame(1.0 / 60.0);
    bool done = false, failed = false;
    // The wait loop reads these plain flags between frames, and a failure sets done as well, so
    // either outcome ends the wait.
    recorder.OnFileSaved = [&](int, const std::string&) { done = true; };
    recorder.OnFileSaveFailed = [&](int, const std::string&) { done = failed = true; };
    double longest = 0;
    int64_t frames = 0;
    int n = 0;
    for (auto _ : state) {
        // Cleared before Save, or the previous save's result would end this wait at once.
        done = false;
        // A negative result leaves nothing to wait for, hence the break before the loop.
        if (recorder.Save("bench-" + std::to_string(n++)) < 0) {
            state.SkipWithError("the save did not start");
            break;
        }
        while (!done) {
            const auto t0 = std::chrono::steady_clock::now();
            engine->Frame(1.0 / 60.0);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - t0;
            // The maximum runs over all iterations, not per save.
            longest = std::max(longest, took.count());
            ++frames;
        }
        if (failed) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_save"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    // The engine goes before the folder it was started on is deleted.
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GifSaveOfFourSecondsWhileTheCastleRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GifWriteOfFortyFrames(benchmark::State& state) {
    const std::string dir = TempDir();
    std::deque<Picture> frames;
    for (int f = 0; f < 40; ++f) {
        Picture p;
        p.width = 270;
        p.height = 480;
        p.rgb.resize(270 * 480 * 3);
        // The pattern shifts by 13 per picture, so neighbours differ: byte 0 is 0, then 13, and 9
        // in picture 20 (260 % 251).
        for (size_t i = 0; i < p.rgb.size(); ++i)
            p.rgb[i] = static_cast<uint8_t>((i * 7 + f * 13) % 251);
        frames.push_back(std::move(p));
    }
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteGif(dir + "/a.gif", frames, 10, nullptr, nullptr, error));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GifWriteOfFortyFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
