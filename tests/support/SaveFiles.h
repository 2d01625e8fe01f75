#pragma once
// Reading and writing a saved game from outside the game, as tests that damage, export or
// inspect it do: whole files as bytes, and one value of the database read without the game.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm::test {

// Every byte of `p` (empty when it cannot be read).
inline std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The first column of the first row of `sql` on the database `db`, opened read-only, as
// text: "NULL" for a null value, "<none>" when there is no row or no readable database.
inline std::string Query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 10000);  // the game's log copier may be closing
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "NULL";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

}  // namespace qm::test
