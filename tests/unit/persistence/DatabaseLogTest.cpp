// The write-ahead log stays bounded when the game never gives it a quiet moment: commits made
// back to back, with no frame and no pause between them, still get it copied into the file.

#include <filesystem>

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

}  // namespace
}  // namespace qm::testing
