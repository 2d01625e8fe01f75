// The simulator is the game: `quillmoor simulate` plays the real binary's scenes and rules, so
// a fixed seed gives the same run twice, what it writes agrees with the save it leaves, and a
// policy that never buys leaves every shop price as the game seeded it.

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SaveFiles.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) out.push_back(cell);
    return out;
}

class SimulateTest : public ::testing::Test {
protected:
    void SetUp() override { root = MakeTempDir("qm-simulate"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Runs the simulator on the data folder `name`; returns the CSV it wrote.
    std::string Simulate(const std::string& name, const std::string& policy,
                         const std::string& days) {
        const fs::path csv = root / (name + ".csv");
        const std::string cmd =
            std::string(QM_BINARY) + " simulate --quiet --policy " + policy + " --days " + days +
            " --seed 7 --assets-dir '" + QM_ASSETS_DIR + "' --data-dir '" + (root / name).string() +
            "' --out '" + csv.string() + "' > '" + (root / (name + ".err")).string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Bytes(root / (name + ".err"));
        return Bytes(csv);
    }
    fs::path Db(const std::string& name) { return root / name / "QuillmoorDB.db"; }

    fs::path root;
};

TEST_F(SimulateTest, AFixedSeedGivesTheSameRunTwice) {
    const std::string first = Simulate("a", "shopper", "0.01");
    const std::string second = Simulate("b", "shopper", "0.01");
    EXPECT_EQ(first, second);
    // 14.4 simulated minutes: a header, a row a minute from minute 0, and the last one.
    EXPECT_GE(std::count(first.begin(), first.end(), '\n'), 16);
}

TEST_F(SimulateTest, ItsTotalsAgreeWithTheSaveAtTheEnd) {
    const std::string csv = Simulate("run", "shopper", "0.01");
    const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
    const auto cells = Split(last.substr(0, last.size() - 1));
    ASSERT_EQ(cells.size(), 18u) << last;
    const fs::path db = Db("run");
    EXPECT_DOUBLE_EQ(std::stod(cells[2]),
                     std::stod(Query(db,
                                     "SELECT cantidadMoneda FROM MonedasJugador WHERE "
                                     "idMoneda = 'GoldenCatCoin'")));
    EXPECT_DOUBLE_EQ(std::stod(cells[3]),
                     std::stod(Query(db,
                                     "SELECT cantidadMoneda FROM MonedasJugador WHERE "
                                     "idMoneda = 'DiamondCatCoin'")));
    EXPECT_EQ(cells[5], Query(db,
                              "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                              "'GatoMaximoDesbloqueado'"));
    EXPECT_EQ(cells[6], Query(db, "SELECT count(*) FROM EspacioJuego WHERE idGato >= 0"));
    EXPECT_EQ(cells[7], Query(db,
                              "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                              "'GatosComprados'"));
    EXPECT_EQ(cells[8], Query(db,
                              "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                              "'GatosCombinados'"));
    EXPECT_EQ(cells[9], Query(db,
                              "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                              "'GatosGenerados'"));
    // Nothing is given up for adoption: every cat spawned or bought is on the board or went
    // into a merge (two cats become one).
    const int purchases = std::stoi(cells[7]), merges = std::stoi(cells[8]),
              spawns = std::stoi(cells[9]);
    EXPECT_GT(purchases, 0);
    EXPECT_GT(merges, 0);
    EXPECT_EQ(spawns + purchases - merges, std::stoi(cells[6]));
}

TEST_F(SimulateTest, APolicyThatNeverBuysNeverChangesAPrice) {
    const std::string kPrices =
        "SELECT group_concat(idGato || ':' || costoGato, ' ') FROM "
        "(SELECT * FROM CostoGato ORDER BY idGato)";
    Simulate("start", "idle", "0.0007");
    const std::string seeded = Query(Db("start"), kPrices);
    ASSERT_NE(seeded, "<none>");
    for (const char* policy : {"idle", "merger"}) {
        Simulate(policy, policy, "0.01");
        EXPECT_EQ(Query(Db(policy), kPrices), seeded) << policy;
        EXPECT_EQ(Query(Db(policy),
                        "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                        "'GatosComprados'"),
                  "0")
            << policy;
    }
    // The merger reached new cats, which the shop then offers, and still paid nothing.
    EXPECT_NE(Query(Db("merger"),
                    "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                    "'GatoMaximoDesbloqueado'"),
              "0");
    // The comparison can fail: a shopper's purchases raise prices.
    Simulate("shopper", "shopper", "0.01");
    EXPECT_NE(Query(Db("shopper"), kPrices), seeded);
}

TEST_F(SimulateTest, TheDailyPlayerPlaysAMinigameADayAndEveryDiamondHasItsSource) {
    const std::string csv = Simulate("daily", "daily", "2");
    std::stringstream lines(csv);
    std::string header;
    std::getline(lines, header);
    const auto names = Split(header);
    ASSERT_EQ(names.size(), 18u) << header;
    EXPECT_EQ(names[10], "diamonds_achievements");
    EXPECT_EQ(names[17], "diamonds_spent");
    // Every row: the balance is what the sources paid less what was spent (a fresh game starts
    // with none), so no credit of diamonds goes uncounted.
    std::vector<std::string> last;
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
        last = Split(line);
        ASSERT_EQ(last.size(), 18u) << line;
        double paid = 0;
        for (int i = 10; i < 17; ++i) paid += std::stod(last[i]);
        EXPECT_DOUBLE_EQ(std::stod(last[3]), paid - std::stod(last[17])) << line;
    }
    ASSERT_GT(rows, 2);
    auto source = [&](const std::string& name) {
        for (size_t i = 10; i < names.size(); ++i)
            if (names[i] == "diamonds_" + name) return std::stod(last[i]);
        return -1.0;
    };
    EXPECT_GT(source("login_rewards"), 0);
    EXPECT_GT(source("daily_tasks"), 0);
    EXPECT_GT(source("minigames"), 0) << "the bubbles paid their gifts";
    // The day's minigame counted daily task 4, and the session claimed it.
    const fs::path db = Db("daily");
    EXPECT_EQ(
        Query(db, "SELECT progresoActual >= progresoMaximo FROM DailyTask WHERE idDailyTask = 4"),
        "1");
    EXPECT_EQ(Query(db, "SELECT reclamado FROM DailyTask WHERE idDailyTask = 4"), "1");
}

}  // namespace
}  // namespace qm::test
