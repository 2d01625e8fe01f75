// A simulated day of `quillmoor simulate` under each policy of play, on a fresh game: the real
// binary, one process and one core per run. The counter simulated_s_per_s is the rate the
// progress line shows; a week under a policy takes 7 * 86400 / that rate wall seconds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char* const kPolicies[] = {"idle", "merger", "shopper", "daily"};

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The game's own log lines would drown the benchmark's table.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_SimulatedDay(benchmark::State& state) {
    const std::string policy = kPolicies[state.range(0)];
    state.SetLabel(policy);
    const auto out = std::filesystem::temp_directory_path() / ("qm-bench-day-" + policy + ".csv");
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status =
            Run({QM_BINARY, "simulate", "--policy", policy, "--days", "1", "--seed", "7", "--quiet",
                 "--assets-dir", QM_ASSETS_DIR, "--out", out.string()});
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("quillmoor simulate failed");
            break;
        }
        wall = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(wall);
    }
    if (wall > 0) state.counters["simulated_s_per_s"] = 86400.0 / wall;
    std::filesystem::remove(out);
}
BENCHMARK(BM_SimulatedDay)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
