#pragma once
// What the castle benchmarks share: a fresh data folder and the castle scene started the way
// the runner starts it (presentation, simulation, the game's scenes), one frame run.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/SimulationSystems.h"
#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"
#include "scenes/GameSetup.h"

namespace qm::bench {

inline std::string TempDir() {
    std::mt19937_64 gen{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() /
               ("qm-bench-" + std::to_string(gen() % 1000000000ULL));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// `tutorialSeen`: the first-run settings panel and tutorial count as seen, so the board is free.
// `target`: where frames are drawn and shown (a window); nullptr: the off-screen target.
inline std::unique_ptr<Engine> StartCastle(SimulatedClock& clock, const std::string& dataDir,
                                           bool tutorialSeen = false,
                                           RenderTarget* target = nullptr) {
    EngineConfig config;
    config.clock = &clock;
    config.seed = 7;
    config.paths = {dataDir, QM_ASSETS_DIR};
    auto engine = std::make_unique<Engine>(config);
    DatabaseManager::Instance().SetDataFolder("");
    InstallPresentation(*engine, target);
    SimulationSystems::Install(*engine);
    RegisterGame(*engine);
    if (tutorialSeen) ManejadorDatos::Instance().noMostrarTutorial();
    engine->LoadSceneNow(1);
    engine->Frame(1.0 / 60.0);
    return engine;
}

}  // namespace qm::bench
