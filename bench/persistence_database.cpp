// The game database's cost: a first run's table creation and seeding, a warm start's database
// work, and one earning tick's database work (read a balance, write it back) through the
// manager, beside the same two statements on one connection kept open.
//
// Run on the disk the game would use: the manager's own settings (write-ahead log,
// synchronous=NORMAL), so the syncs SQLite makes are real. Set QM_BENCH_DIR to choose the
// folder (default: the system's temporary folder).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/DatabaseManager.h"
#include "persistence/SqliteClock.h"

namespace fs = std::filesystem;

namespace {

// A data folder of its own, an engine with a simulated clock, the shared manager pointed there.
class BenchWorld {
public:
    BenchWorld() {
        qm::Log::SetEchoToStderr(false);
        const char* base = std::getenv("QM_BENCH_DIR");
        std::string pattern =
            (fs::path(base && *base ? base : fs::temp_directory_path().c_str()) / "qm-bench-XXXXXX")
                .string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        clock_ = std::make_unique<qm::SimulatedClock>(qm::DateTime::FromParts(2026, 3, 1));
        qm::EngineConfig config;
        config.clock = clock_.get();
        config.paths.dataDir = dir_.string();
        config.preferencesFile = "";
        engine_ = std::make_unique<qm::Engine>(config);
        db().SetDataFolder(dir_.string());
    }
    ~BenchWorld() {
        db().SetDataFolder("");
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        qm::Log::SetEchoToStderr(true);
    }
    qm::DatabaseManager& db() { return qm::DatabaseManager::Instance(); }
    std::string file() const { return (dir_ / "QuillmoorDB.db").string(); }
    void RemoveFile() {
        std::error_code ec;
        fs::remove(file(), ec);
        fs::remove(file() + "-journal", ec);
        db().SetDataFolder(dir_.string());
    }
    void Seed() {
        db().InsertarTodasTablasJuego();
        db().InsertarDatosIniciales();
    }
    // Lets the file go as a process that ends does: the log is written back and removed.
    void Close() { db().SetDataFolder(dir_.string()); }

private:
    fs::path dir_;
    std::unique_ptr<qm::SimulatedClock> clock_;
    std::unique_ptr<qm::Engine> engine_;
};

// The tick's two statements on one connection that stays open.
class OpenConnectionTick {
public:
    explicit OpenConnectionTick(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, qm::SqliteClock::VfsName());
        // The manager's own setting, so both sides of the comparison sync alike.
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "SELECT cantidadMoneda FROM MonedasJugador WHERE idMoneda = @idMoneda",
                           -1, &read_, nullptr);
        sqlite3_prepare_v2(
            db_,
            "UPDATE MonedasJugador SET cantidadMoneda = @cantidadMoneda WHERE idMoneda = @idMoneda",
            -1, &write_, nullptr);
        if (!read_ || !write_) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~OpenConnectionTick() {
        sqlite3_finalize(read_);
        sqlite3_finalize(write_);
        sqlite3_close(db_);
    }
    void Run() {
        sqlite3_bind_text(read_, sqlite3_bind_parameter_index(read_, "@idMoneda"), "GoldenCatCoin",
                          -1, SQLITE_STATIC);
        double balance = 0;
        while (sqlite3_step(read_) == SQLITE_ROW) balance = sqlite3_column_double(read_, 0);
        sqlite3_reset(read_);
        sqlite3_bind_double(write_, sqlite3_bind_parameter_index(write_, "@cantidadMoneda"),
                            balance + 1);
        sqlite3_bind_text(write_, sqlite3_bind_parameter_index(write_, "@idMoneda"),
                          "GoldenCatCoin", -1, SQLITE_STATIC);
        if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(write_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
};

void ConnectionPerOperationTick(qm::DatabaseManager& db) {
    const double balance = db.ObtenerMonedasJugadorById("GoldenCatCoin");
    db.ActualizarMonedasJugadorById("GoldenCatCoin", balance + 1);
}

void BM_FirstRunSeeding(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.RemoveFile();
        state.ResumeTiming();
        world.Seed();
    }
    state.counters["rows"] = 462;
}
BENCHMARK(BM_FirstRunSeeding)->Unit(benchmark::kMillisecond);

// A warm start's database work before the castle is built, as a new process finds a seeded
// file: the look at the save, the tables, the seed mark and the currency rows.
void BM_WarmStart(benchmark::State& state) {
    BenchWorld world;
    world.Seed();
    for (auto _ : state) {
        state.PauseTiming();
        world.Close();
        state.ResumeTiming();
        if (!world.db().RevisarGuardado().bien()) state.SkipWithError("the save failed its look");
        world.Seed();
        world.db().AsegurarMonedasJugador();
    }
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond);

void BM_EarningTick_ConnectionPerOperation(benchmark::State& state) {
    BenchWorld world;
    world.Seed();
    for (auto _ : state) ConnectionPerOperationTick(world.db());
}
BENCHMARK(BM_EarningTick_ConnectionPerOperation)->Unit(benchmark::kMicrosecond);

void BM_EarningTick_OneOpenConnection(benchmark::State& state) {
    BenchWorld world;
    world.Seed();
    OpenConnectionTick tick(world.file());
    for (auto _ : state) tick.Run();
}
BENCHMARK(BM_EarningTick_OneOpenConnection)->Unit(benchmark::kMicrosecond);

// Both ways side by side in each iteration, so the ratio compares them under the same disk
// and cache conditions.
void BM_EarningTick_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchWorld world;
    world.Seed();
    OpenConnectionTick tick(world.file());
    constexpr int kTicks = 20;
    double perOperation = 0, oneConnection = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTicks; ++i) ConnectionPerOperationTick(world.db());
        const auto t1 = Clock::now();
        for (int i = 0; i < kTicks; ++i) tick.Run();
        const auto t2 = Clock::now();
        perOperation += std::chrono::duration<double, std::micro>(t1 - t0).count();
        oneConnection += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double ticks = static_cast<double>(state.iterations()) * kTicks;
    state.counters["per_operation_us"] = perOperation / ticks;
    state.counters["one_connection_us"] = oneConnection / ticks;
    state.counters["ratio"] = oneConnection > 0 ? perOperation / oneConnection : 0;
}
BENCHMARK(BM_EarningTick_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
