#pragma once
// Fixture for the persistence tests: a fresh data folder per test, an engine with a simulated
// clock pointed at it, the shared DatabaseManager resolving its file there, and direct SQLite
// access to the same file so tests can look at (or tamper with) the rows themselves.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/DatabaseManager.h"

namespace qm::testing {

class PersistenceTest : public ::testing::Test {
protected:
    static DateTime StartInstant() {
        return DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    }

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-persist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "assets");
        clock_ = std::make_unique<SimulatedClock>(StartInstant());
        MakeEngine();
        db().SetDataFolder("");  // the engine's data folder
    }

    void TearDown() override {
        db().SetDataFolder("");
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new engine on the same folders and clock (the app started again).
    void MakeEngine() {
        engine_.reset();
        EngineConfig config;
        config.clock = clock_.get();
        config.paths.dataDir = (dir_ / "data").string();
        config.paths.assetsDir = (dir_ / "assets").string();
        engine_ = std::make_unique<Engine>(config);
    }

    DatabaseManager& db() { return DatabaseManager::Instance(); }
    Engine& engine() { return *engine_; }
    SimulatedClock& clock() { return *clock_; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    std::filesystem::path assetsDir() const { return dir_ / "assets"; }
    std::string dbFile() const { return (dir_ / "data" / "QuillmoorDB.db").string(); }

    // What the main scene does at every start.
    void StartGame() {
        db().InsertarTodasTablasJuego();
        db().InsertarDatosIniciales();
    }

    // The texts of the error lines a capture saw, in order.
    static std::vector<std::string> ErrorLines(const LogCapture& log) {
        std::vector<std::string> out;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // Runs SQL on the live file through a connection of the test's own.
    void Exec(const std::string& sql) {
        sqlite3* raw = Open();
        char* error = nullptr;
        const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(raw);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
    }

    // The first column of the first row of a query, as an integer (-999 when no row).
    int64_t Scalar(const std::string& sql) {
        sqlite3* raw = Open();
        sqlite3_stmt* stmt = nullptr;
        int64_t value = -999;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        else
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(raw);
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return value;
    }

    // The whole content of a table as text, row by row in key order, to compare before and
    // after.
    std::string Dump(const std::string& table) {
        sqlite3* raw = Open();
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        const std::string sql = "SELECT * FROM " + table + " ORDER BY 1";
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(raw);
        } else {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const unsigned char* text = sqlite3_column_text(stmt, i);
                    out += text ? reinterpret_cast<const char*>(text) : "NULL";
                    out += '|';
                }
                out += '\n';
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return out;
    }

private:
    sqlite3* Open() {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(dbFile().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << dbFile();
        return raw;
    }

    std::filesystem::path dir_;
    std::unique_ptr<SimulatedClock> clock_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace qm::testing
