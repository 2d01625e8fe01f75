#pragma once
// A small engine for tests: simulated clock, seeded random source, its own temporary data
// folder, frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/SimulationSystems.h"

namespace qm::test {

inline std::string MakeTempDir(const std::string& prefix = "qm-test") {
    std::mt19937_64 gen{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(gen() % 1000000000ULL));
    std::filesystem::create_directories(dir);
    return dir.string();
}

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        dataDir = MakeTempDir();
        engine = MakeEngine();
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::unique_ptr<Engine> MakeEngine() {
        EngineConfig config;
        config.clock = &clock;
        config.seed = 42;
        config.paths = {dataDir, QM_ASSETS_DIR};
        config.headless = true;
        auto made = std::make_unique<Engine>(config);
        SimulationSystems::Install(*made);  // as the runner does for every game it starts
        return made;
    }
    // Registers scene 1 with `build` and loads it.
    void Load(SceneBuilder build) {
        engine->RegisterScene(1, "test", std::move(build));
        engine->LoadSceneNow(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    SimulatedClock clock{DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc)};
    std::string dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qm::test
