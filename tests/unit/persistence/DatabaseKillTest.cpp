// A process killed in the middle of its paydays loses no coin it had committed, and the file
// it leaves passes SQLite's integrity check. The paydays run in a child process that reports
// every committed total through a pipe; the test kills it with SIGKILL, as the system kills
// an app, and reads the file afterwards.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

class DatabaseKillTest : public PersistenceTest {};

TEST_F(DatabaseKillTest, AKillDuringPaydaysLosesNoCommittedCoinAndLeavesASoundFile) {
    StartGame();
    db().Desconectar();  // the child opens its own connection; none crosses the fork
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Paydays of sixteen cats for ever, each cat's payment its own committed operation.
        for (int64_t total = 0;;) {
            for (int cat = 0; cat < 16; ++cat) {
                db().ActualizarMonedasJugadorById(
                    "GoldenCatCoin", db().ObtenerMonedasJugadorById("GoldenCatCoin") + 1);
                ++total;
                if (write(pipeFds[1], &total, sizeof total) != sizeof total) _exit(3);
            }
        }
    }
    close(pipeFds[1]);
    int64_t committed = 0, value = 0;
    // Kill it in the middle of a payday, after enough of them that a copy of the log into the
    // file has begun in the background (one page of log a payment).
    while (committed < 16 * 70 + 7 && read(pipeFds[0], &value, sizeof value) == sizeof value)
        committed = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) committed = value;
    close(pipeFds[0]);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    // Every reported payment was committed; at most the one after it committed unreported.
    const int64_t coins =
        Scalar("SELECT cantidadMoneda FROM MonedasJugador WHERE idMoneda = 'GoldenCatCoin'");
    EXPECT_GE(coins, committed);
    EXPECT_LE(coins, committed + 1);
}

}  // namespace
}  // namespace qm::testing
