// The write-ahead log stays bounded when the game never gives it a quiet moment: commits made
// back to back, with no frame and no pause between them, still get it copied into the file.

#include <sqlite3.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

class DatabaseLogTest : public PersistenceTest {};

TEST_F(DatabaseLogTest, BackToBackCommitsKeepTheLogBoundedAndReachTheFile) {
    StartGame();
    const int commits = DatabaseManager::kWalMostFrames + 500;
    std::uintmax_t largest = 0;
    for (int i = 1; i <= commits; ++i) {
        db().ActualizarMonedasJugadorById("GoldenCatCoin", i);
        std::error_code ec;
        const auto size = std::filesystem::file_size(dbFile() + "-wal", ec);
        if (!ec && size > largest) largest = size;
    }
    // A page of the log is the page itself plus a 24-byte header; the log has a 32-byte header.
    const auto page = static_cast<std::uintmax_t>(Scalar("PRAGMA page_size"));
    EXPECT_LE(largest, 32 + (DatabaseManager::kWalMostFrames + 1) * (page + 24));
    EXPECT_EQ(Scalar("SELECT cantidadMoneda FROM MonedasJugador WHERE idMoneda = 'GoldenCatCoin'"),
              commits);
    EXPECT_EQ(Scalar("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"),
              0);
}

// Whether a connection of another's can read the live file now (it does not wait).
int ReadElsewhere(const std::string& file, sqlite3** keep = nullptr) {
    sqlite3* other = nullptr;
    sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr);
    const int rc =
        sqlite3_exec(other, "SELECT count(*) FROM MonedasJugador;", nullptr, nullptr, nullptr);
    if (keep)
        *keep = other;
    else
        sqlite3_close(other);
    return rc;
}

TEST_F(DatabaseLogTest, AnExclusiveConnectionKeepsTheFileButLetsItGoForTheBackgroundCopy) {
    StartGame();
    const auto page = static_cast<std::uintmax_t>(Scalar("PRAGMA page_size"));
    db().SetExclusiveLocking(true);
    struct Normal {
        DatabaseManager& db;
        ~Normal() { db.SetExclusiveLocking(false); }
    } normal{db()};
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 1);
    EXPECT_EQ(ReadElsewhere(dbFile()), SQLITE_BUSY);

    // Commits until one leaves enough pages in the log to ask for a copy.
    int last = 2;
    for (;; ++last) {
        db().ActualizarMonedasJugadorById("GoldenCatCoin", last);
        std::error_code ec;
        const auto size = std::filesystem::file_size(dbFile() + "-wal", ec);
        ASSERT_FALSE(ec);
        if ((size - 32) / (page + 24) >= DatabaseManager::kWalCheckpointFrames) break;
        ASSERT_LT(last, 2 * DatabaseManager::kWalCheckpointFrames) << "the log does not grow";
    }
    EXPECT_EQ(ReadElsewhere(dbFile()), SQLITE_BUSY) << "a commit cannot let the file go";
    const auto copiedInto = std::filesystem::last_write_time(dbFile());
    // The next operation lets the file go and starts the copy on a connection of its own.
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), last);
    sqlite3* reader = nullptr;
    EXPECT_EQ(ReadElsewhere(dbFile(), &reader), SQLITE_OK);
    // Letting go of the file waits for the copy; with a reader still open, closing copies
    // nothing itself, so a file written since is the copy's work.
    db().Desconectar();
    EXPECT_NE(std::filesystem::last_write_time(dbFile()), copiedInto);
    sqlite3_close(reader);
}

// A copy that finds pages it may not copy yet (a reader of old pages, like a commit landing
// during a pass) goes over the log again once they are free, and stops when a pass gains
// nothing rather than spin.
TEST_F(DatabaseLogTest, ACopyGoesOverTheLogAgainWhilePagesRemain) {
    struct Case {
        const char* name;
        bool readerLeaves;  // after the first pass
        bool wholeLog;      // the copy ends with the whole log in the file
        size_t passes;
    };
    const Case cases[] = {{"reader leaves after the first pass", true, true, 2},
                          {"reader stays", false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        db().ActualizarMonedasJugadorById("GoldenCatCoin", 1);
        sqlite3* reader = nullptr;
        ASSERT_EQ(ReadElsewhere(dbFile(), &reader), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM MonedasJugador;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        // Pages the reader's snapshot does not hold: the first pass must leave them.
        for (int i = 2; i <= 5; ++i) db().ActualizarMonedasJugadorById("GoldenCatCoin", i);
        std::vector<std::pair<int, int>> passes;
        db().onCheckpointPass = [&](int log, int copied) {
            passes.emplace_back(log, copied);
            if (passes.size() == 1 && c.readerLeaves)
                sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
        };
        db().Checkpoint();
        db().Desconectar();  // waits for the copy
        db().onCheckpointPass = nullptr;
        sqlite3_close(reader);
        ASSERT_EQ(passes.size(), c.passes);
        EXPECT_LT(passes.front().second, passes.front().first) << "the first pass left pages";
        EXPECT_EQ(passes.back().second == passes.back().first, c.wholeLog);
    }
}

}  // namespace
}  // namespace qm::testing
