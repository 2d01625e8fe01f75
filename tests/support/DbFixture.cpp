// A test fixture for play scripts, outside the game: it prepares and reads the saved game the
// binary plays on.
//
//   qm_db_fixture DATA_DIR exec SQL    creates and seeds the game database in DATA_DIR the way
//                                      the game's first start does (a seeded file is left as
//                                      it is), then runs SQL on it
//   qm_db_fixture DATA_DIR query SQL   prints the first column of the first row of SQL
//
// Exit status 0 on success, 1 when SQL fails, 2 for a usage error.

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <string>

#include "persistence/DatabaseManager.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qm_db_fixture DATA_DIR exec|query SQL\n");
    return 2;
}

int Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return 0;
    std::fprintf(stderr, "qm_db_fixture: %s\n", error ? error : "failed");
    sqlite3_free(error);
    return 1;
}

int Query(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "qm_db_fixture: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::printf("%s\n", text ? reinterpret_cast<const char*>(text) : "");
    } else if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "qm_db_fixture: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string folder = argv[1], mode = argv[2], sql = argv[3];
    if (mode != "exec" && mode != "query") return Usage();
    try {
        if (mode == "exec") {
            qm::DatabaseManager& game = qm::DatabaseManager::Instance();
            game.SetDataFolder(folder);
            game.InsertarTodasTablasJuego();
            game.InsertarDatosIniciales();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_db_fixture: %s\n", e.what());
        return 1;
    }
    sqlite3* db = nullptr;
    const std::string path = folder + "/QuillmoorDB.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "qm_db_fixture: cannot open %s\n", path.c_str());
        sqlite3_close(db);
        return 1;
    }
    const int status = mode == "exec" ? Exec(db, sql) : Query(db, sql);
    sqlite3_close(db);
    return status;
}
