// A save a player keeps in one file: exported from a played game and imported into a fresh
// data folder through the real binary, it brings back the board, the balances, the prices, the
// counters and the preferences; a file that is bad in any way is refused with exit status 2
// and the save in place stays exactly as it was.

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "persistence/SaveArchive.h"
#include "support/EngineFixture.h"
#include "support/SaveFiles.h"
#include "support/GameProcess.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Every row of the tables that make a game, as text, for comparing two saves.
std::string Dump(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return "<cannot open>";
    for (const char* sql :
         {"SELECT posicion, idGato, numeroCasa FROM EspacioJuego ORDER BY posicion",
          "SELECT idMoneda, cantidadMoneda FROM MonedasJugador ORDER BY idMoneda",
          "SELECT idBitacoraLogro, cantidad FROM BitacoraLogro ORDER BY idBitacoraLogro",
          "SELECT idGato, costoGato FROM CostoGato ORDER BY idGato",
          "SELECT idDailyTask, progresoActual FROM DailyTask ORDER BY idDailyTask"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return "<bad query>";
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                out += t ? reinterpret_cast<const char*>(t) : "NULL";
                out += c + 1 < sqlite3_column_count(st) ? "|" : "\n";
            }
        }
        sqlite3_finalize(st);
        out += "--\n";
    }
    sqlite3_close(h);
    return out;
}

// Runs the binary with `args` after "--data-dir DIR"; returns the exit status and what it printed.
int Quillmoor(const fs::path& dataDir, const std::vector<std::string>& args, std::string* err) {
    std::string cmd = std::string(QM_BINARY) + " --data-dir '" + dataDir.string() + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    const fs::path errFile = dataDir.parent_path() / "stderr.txt";
    cmd += " > '" + errFile.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    if (err) *err = Bytes(errFile);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A played game: two free cats merged, the reward claimed, the app closed.
const char* kPlay =
    "tap SettingsCloseButton\nwait 0.3\ntap TutorialNextButton\ntap TutorialCloseButton\n"
    "wait 7.5\ntap NewCatButton\nwait 7.2\ntap NewCatButton\nwait 7.2\ntap NewCatButton\n"
    "wait 0.5\ndrag Espacio_0/Gato_0(Clone) Espacio_1/Gato_0(Clone)\nwait 0.5\ntap BtnClaim\n"
    "wait 20\n";
// A game whose player only closed the first-run panels.
const char* kIdle =
    "tap SettingsCloseButton\nwait 0.3\ntap TutorialNextButton\ntap TutorialCloseButton\n"
    "wait 2\n";

class SaveArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { root = MakeTempDir("qm-archive"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A data folder with a played game in it.
    fs::path Played(const std::string& name, const char* script = kPlay) {
        const fs::path dir = root / name;
        fs::create_directories(dir);
        Write(root / "play.qms", script);
        GameProcess game(QM_BINARY, dir.string(), QM_ASSETS_DIR, (root / "play.qms").string(),
                         (root / (name + ".err")).string());
        EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        return dir;
    }

    fs::path root;
};

TEST_F(SaveArchiveTest, ExportThenImportOnAFreshFolderRestoresTheGame) {
    const fs::path played = Played("played");
    const std::string before = Dump(played / "QuillmoorDB.db");
    // The merge and the third spawn are in the save: cat 1 and a cat 0 on the board.
    ASSERT_THAT(before, HasSubstr("GatosCombinados|1"));
    ASSERT_THAT(before, HasSubstr("GatosGenerados|3"));

    std::string err;
    const fs::path file = root / "backup.qmsave";
    ASSERT_EQ(Quillmoor(played, {"--export-save", file.string()}, &err), 0) << err;

    const fs::path fresh = root / "fresh";
    ASSERT_EQ(Quillmoor(fresh, {"--import-save", file.string()}, &err), 0) << err;
    EXPECT_EQ(Dump(fresh / "QuillmoorDB.db"), before);
    EXPECT_EQ(Bytes(fresh / "preferences.txt"), Bytes(played / "preferences.txt"));
    EXPECT_FALSE(fs::exists(fresh / "QuillmoorDB.db-wal"));

    // The game starts on it as on its own save: no settings panel of a first run, the board
    // as it was.
    Write(root / "check.qms",
          "wait 0.5\nexpect-inactive SettingsContent\nexpect-text Espacio_1/numero 2\n");
    GameProcess game(QM_BINARY, fresh.string(), QM_ASSETS_DIR, (root / "check.qms").string(),
                     (root / "check.err").string());
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

TEST_F(SaveArchiveTest, ImportKeepsTheCurrentSaveBesideIt) {
    const fs::path played = Played("played");
    const std::string before = Dump(played / "QuillmoorDB.db");
    const std::string prefs = Bytes(played / "preferences.txt");
    std::string err;
    const fs::path file = root / "backup.qmsave";
    ASSERT_EQ(Quillmoor(played, {"--export-save", file.string()}, &err), 0) << err;

    const fs::path other = Played("other", kIdle);
    ASSERT_EQ(Quillmoor(other, {"--import-save", file.string()}, &err), 0) << err;
    fs::path dbBackup, prefsBackup;
    for (const auto& e : fs::directory_iterator(other)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("QuillmoorDB-backup-", 0) == 0 && e.path().extension() == ".db")
            dbBackup = e.path();
        if (n.rfind("preferences-backup-", 0) == 0) prefsBackup = e.path();
    }
    ASSERT_FALSE(dbBackup.empty()) << "no backup of the replaced save";
    ASSERT_FALSE(prefsBackup.empty()) << "no backup of the replaced preferences";
    EXPECT_THAT(err, HasSubstr(dbBackup.filename().string()));
    // The copies hold the game that was replaced (its write-ahead log included), not the
    // imported one.
    EXPECT_THAT(Dump(dbBackup), HasSubstr("GatosGenerados|0"));
    EXPECT_NE(Bytes(prefsBackup), prefs);
    EXPECT_EQ(Dump(other / "QuillmoorDB.db"), before);
    EXPECT_EQ(Bytes(other / "preferences.txt"), prefs);
}

// Wraps database and preferences bytes as a save file, with a correct checksum.
std::string Archive(const std::string& db, const std::string& prefs) {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", SaveArchive::Checksum(db + prefs));
    return "Quillmoor save\nformat 1\ndatabase " + std::to_string(db.size()) + "\npreferences " +
           std::to_string(prefs.size()) + "\ncrc32 " + crc + "\n\n" + db + prefs;
}

// The database part of a good save file.
std::string DatabaseOf(const std::string& file) {
    const size_t start = file.find("\n\n") + 2;
    const size_t size = std::stoull(file.substr(file.find("database ") + 9));
    return file.substr(start, size);
}

struct BadFile {
    const char* nombre;
    std::function<std::string(const std::string& good)> make;
    const char* mensaje;
};

void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.nombre;
}

class BadSaveFileTest : public SaveArchiveTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSaveFileTest, IsRefusedAndTheCurrentSaveStaysAsItWas) {
    const fs::path played = Played("played");
    std::string err;
    const fs::path good = root / "good.qmsave";
    ASSERT_EQ(Quillmoor(played, {"--export-save", good.string()}, &err), 0) << err;

    // The folder to import into, as the game left it (write-ahead log and all).
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(played))
        files[e.path().filename().string()] = Bytes(e.path());

    const fs::path bad = root / "bad.qmsave";
    Write(bad, GetParam().make(Bytes(good)));
    EXPECT_EQ(Quillmoor(played, {"--import-save", bad.string()}, &err), 2);
    EXPECT_THAT(err, HasSubstr(GetParam().mensaje));

    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(played))
        after[e.path().filename().string()] = Bytes(e.path());
    EXPECT_TRUE(after == files) << "the data folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BadSaveFileTest,
    ::testing::Values(
        BadFile{"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); },
                "is cut short"},
        BadFile{"HeaderOnly", [](const std::string& g) { return g.substr(0, 30); },
                "is cut short or damaged"},
        BadFile{"WrongChecksum",
                [](const std::string& g) {
                    std::string b = g;
                    b[b.size() - 200] ^= 0x20;
                    return b;
                },
                "checksum does not match"},
        BadFile{"WrongVersion",
                [](const std::string& g) {
                    std::string b = g;
                    b.replace(b.find("format 1"), 8, "format 9");
                    return b;
                },
                "save of format 9; this game reads format 1"},
        BadFile{"SizesPastTheEnd",
                [](const std::string& g) {
                    // Two sizes whose sum wraps round to the bytes that are there, with the
                    // checksum of those bytes: the database size alone lies past the end.
                    const std::string rest = g.substr(g.find("\n\n") + 2);
                    char crc[16];
                    std::snprintf(crc, sizeof crc, "%08x", SaveArchive::Checksum(rest));
                    return "Quillmoor save\nformat 1\ndatabase 18446744073709551615\n"
                           "preferences " +
                           std::to_string(rest.size() + 1) + "\ncrc32 " + crc + "\n\n" + rest;
                },
                "is cut short"},
        BadFile{"NotASave", [](const std::string&) { return std::string("hello, world\n"); },
                "is not a Quillmoor save"},
        BadFile{"Empty", [](const std::string&) { return std::string(); },
                "is not a Quillmoor save"},
        BadFile{"DatabaseFailsItsCheck",
                [](const std::string& g) {
                    std::string db = DatabaseOf(g);
                    const size_t page = (static_cast<unsigned char>(db[16]) << 8) |
                                        static_cast<unsigned char>(db[17]);
                    // Every page after the first gets a page type no b-tree has.
                    for (size_t at = page; at + 8 <= db.size(); at += page)
                        db.replace(at, 8, std::string(8, '\xff'));
                    return Archive(db, "");
                },
                "fails its integrity check"},
        BadFile{"ForeignDatabase",
                [](const std::string&) {
                    sqlite3* h = nullptr;
                    sqlite3_open(":memory:", &h);
                    sqlite3_exec(h,
                                 "CREATE TABLE notas (texto TEXT); INSERT INTO notas VALUES "
                                 "('hola');",
                                 nullptr, nullptr, nullptr);
                    sqlite3_int64 size = 0;
                    unsigned char* data = sqlite3_serialize(h, "main", &size, 0);
                    std::string db(reinterpret_cast<const char*>(data), size);
                    sqlite3_free(data);
                    sqlite3_close(h);
                    return Archive(db, "");
                },
                "is not a Quillmoor save: its database has no table"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qm::test
