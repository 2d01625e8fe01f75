#pragma once
// Boots the real castle scene headless: simulated wall clock, seeded random source, a data
// folder of its own, the presentation and simulation systems, frames of exactly 1/60 s.
// Restart() quits the game (a pause before exit) and starts a fresh engine on the same
// folder and clock, as a player closing and reopening the app. The first-run tutorial counts
// as seen unless a test clears `tutorialVisto`.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/AudioSystem.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/SimulationSystems.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/RutinaRellenoNuevoGato.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"
#include "scenes/GameSetup.h"
#include "ui/AudioManager.h"

namespace qm::test {

class CastleTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        std::setlocale(LC_NUMERIC, "C");
        std::mt19937_64 gen{std::random_device{}()};
        dataDir = (std::filesystem::temp_directory_path() /
                   ("qm-castle-" + std::to_string(gen() % 1000000000ULL)))
                      .string();
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Makes an engine on the test's folder and clock; Start() loads the castle.
    void MakeEngine() {
        EngineConfig config;
        config.clock = &clock;
        config.seed = 42;
        config.paths = {dataDir, QM_ASSETS_DIR};
        config.headless = true;
        engine = std::make_unique<Engine>(config);
        DatabaseManager::Instance().SetDataFolder("");  // this engine's folder
        InstallPresentation(*engine, presentOn);
        SimulationSystems::Install(*engine);
        RegisterGame(*engine);
        if (beforeLoad) beforeLoad(*engine);
    }
    // Starts the castle. Unless `tutorialVisto` is cleared, the first-run tutorial counts as
    // seen before the scene starts, so the board is free at once; tests of the first run
    // clear it.
    void Start() {
        MakeEngine();
        if (tutorialVisto) datos().noMostrarTutorial();
        engine->LoadSceneNow(1);
    }
    void Quit() {
        engine->Quit();
        engine.reset();
    }
    void Restart() {
        Quit();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    DatabaseManager& db() { return DatabaseManager::Instance(); }
    ManejadorDatos& datos() { return ManejadorDatos::Instance(); }
    SpawnCatManager& spawn() { return *SpawnCatManager::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }
    AudioManager& audio() { return *AudioManager::Instance(); }
    RutinaRellenoNuevoGato& rutina() { return *engine->FindComponent<RutinaRellenoNuevoGato>(); }
    double Monedas() { return db().ObtenerMonedasJugadorById("GoldenCatCoin"); }
    int ProgresoTarea(int id) {
        for (const DailyTask& t : db().ObtenerTodosDailyTask())
            if (t.idDailyTask == id) return t.progresoActual;
        return -1;
    }
    // The text of an object found by name, or by a name and a path of children below it.
    std::string TextOf(const std::string& name) {
        const size_t slash = name.find('/');
        SceneObject* o = engine->Find(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    SceneObject& Espacio(int i) { return *engine->Find("Espacio_" + std::to_string(i)); }
    // The cat number in slot i, or -1 when the slot is free.
    int GatoEn(int i) {
        SceneObject& e = Espacio(i);
        if (e.childCount() <= SpawnCatManager::kHijosPropiosEspacio) return -1;
        ItemsGato* items = e.GetComponentInChildren<ItemsGato>();
        return items ? items->ObtenerNumeroGato() : -2;
    }
    std::string NombreImagen(SceneObject* o) {
        if (!o) return "<missing>";
        Image* image = o->GetComponent<Image>();
        return image && image->sprite() ? image->sprite()->name : "<none>";
    }
    // How often an effect has started playing so far.
    int Sonidos(const std::string& clip) {
        int n = 0;
        for (const auto& p : AudioSystem::Of(*engine)->history()) n += p.clip == clip;
        return n;
    }
    // Runs one statement on the game database directly (to set up rows no operation writes).
    void Sql(const std::string& statement) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/QuillmoorDB.db").c_str(), &handle), SQLITE_OK);
        // The game's log copier closes its own connection now and then, and a closing
        // connection briefly locks the file: wait for it as a second writer should.
        sqlite3_busy_timeout(handle, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    }
    // Runs fixed steps until the spawn bar is full.
    void LlenarBarra() {
        for (int i = 0; i < 60 * 10 && rutina().PorcentajeLlenado() < 1; ++i) Frames(1);
    }

    bool tutorialVisto = true;
    // Runs on every engine made, before the castle loads (a test installs services here).
    std::function<void(Engine&)> beforeLoad;
    // Where frames are drawn and shown (a window); nullptr: the off-screen target.
    RenderTarget* presentOn = nullptr;
    SimulatedClock clock{DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc)};
    std::string dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qm::test
