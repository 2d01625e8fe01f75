// Damaged data is never silently replaced: the real binary started on a save that was cut,
// overwritten, zeroed or made unusable either says so on screen (exit status 3, one error
// line, the file left as it was) or carries on with what it can read and says what it did.

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/SaveFiles.h"
#include "support/GameProcess.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Opens its own connection for one change. A failed ASSERT returns from this helper alone, so the
// caller still runs on, with the failure recorded.
void Sql(const fs::path& db, const std::string& statement) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The message belongs to SQLite's allocator and is freed only after it has been printed; on
    // success it is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    // In write-ahead mode, closing the last connection folds the log into the main file, so bytes
    // read afterwards include the change.
    sqlite3_close(h);
}

// A preferences file as the store writes it, with the tutorial done.
const char* kGoodPreferences =
    "# Quillmoor preferences: kind<TAB>key<TAB>value\n"
    "text\tFechaUltimoLogin\t01-03-2026 09:00:00\n"
    "text\tmostrarTutorial\t<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<boolean>false"
    "</boolean>\\n\n"
    "# end\n";

// One row of the table: how to damage the folder, how the next run must end, and what the files
// must look like then.
struct Danio {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* nombre;
    // Damages the prepared data folder `data` (a seeded game with cat 2 in slot 1).
    std::function<void(const fs::path& data)> danar;
    // 3 makes the test look for a single error line; any other value makes it search the whole log
    // for the message.
    int estado;           // the exit status
    const char* mensaje;  // in the one error line (status 3) or somewhere in the log
    // What must hold of the files afterwards.
    std::function<void(const fs::path& data, const std::string& antes)> despues;
};

// GoogleTest finds this by argument lookup, so it must stay in Danio's namespace; failures then
// print the row's name instead of raw bytes.
void PrintTo(const Danio& d, std::ostream* os) {
    *os << d.nombre;
}

// Expects `antes` to hold the bytes read after the damage and before the second run, so both the
// original and its copy are compared with the damaged state.
void Intacto(const fs::path& data, const std::string& antes) {
    EXPECT_EQ(Bytes(data / "QuillmoorDB.db"), antes) << "the damaged file is left as it was";
    int copias = 0;
    for (const auto& e : fs::directory_iterator(data)) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (e.path().filename().string().rfind("QuillmoorDB-damaged-", 0) != 0) continue;
        ++copias;
        EXPECT_EQ(Bytes(e.path()), antes) << "the copy holds the same bytes";
    }
    // With no copy the loop compares nothing and would pass, so the count is what catches a
    // missing one.
    EXPECT_EQ(copias, 1);
}

// Ignores the second argument, which holds database bytes. The backup must match byte for byte,
// but the live file is searched for fragments, so a run may store a newer login time.
void PreferenciasDeRespaldo(const fs::path& data, const std::string&) {
    EXPECT_EQ(Bytes(data / "preferences.txt.bak"), kGoodPreferences) << "the copy is kept";
    EXPECT_THAT(Bytes(data / "preferences.txt"), HasSubstr("<boolean>false</boolean>"))
        << "the tutorial does not come back";
    EXPECT_THAT(Bytes(data / "preferences.txt"), HasSubstr("FechaUltimoLogin"));
}

const Danio kDanios[] = {
    {"base_cortada",
     [](const fs::path& d) {
         // The front half survives, so the file still begins like a database while its later pages
         // are gone.
         fs::resize_file(d / "QuillmoorDB.db", fs::file_size(d / "QuillmoorDB.db") / 2);
     },
     3, "Your saved game cannot be read", Intacto},
    {"base_basura", [](const fs::path& d) { Write(d / "QuillmoorDB.db", std::string(9000, 'q')); },
     3, "file is not a database", Intacto},
    {"base_con_una_pagina_a_cero",
     [](const fs::path& d) {
         std::string bytes = Bytes(d / "QuillmoorDB.db");
         const size_t pagina = 4096;
         // The size must exceed 16384 bytes, so the range zeroed below lies wholly inside the file
         // with data left after it.
         ASSERT_GT(bytes.size(), 4 * pagina);
         // Clears bytes 12288 to 16383. The start of the file and its length stay as they were, so
         // neither gives the damage away.
         std::fill(bytes.begin() + 3 * pagina, bytes.begin() + 4 * pagina, '\0');
         Write(d / "QuillmoorDB.db", bytes);
     },
     3, "Your saved game cannot be read", Intacto},
    {"base_es_una_carpeta",
     [](const fs::path& d) {
         // The file has to go first, because create_directory cannot replace it.
         fs::remove(d / "QuillmoorDB.db");
         fs::create_directory(d / "QuillmoorDB.db");
         // Gives the folder some content, so its survival shows that nothing was emptied or
         // replaced.
         Write(d / "QuillmoorDB.db" / "keep", "x");
     },
     3, "It is kept at:",
     [](const fs::path& d, const std::string&) {
         EXPECT_TRUE(fs::is_directory(d / "QuillmoorDB.db"));
         EXPECT_EQ(Bytes(d / "QuillmoorDB.db" / "keep"), "x");
     }},
    {"saldo_de_texto",
     [](const fs::path& d) {
         // SQLite keeps text that does not look like a number as text even in a numeric column, so
         // the file stays well formed and only the value is wrong.
         Sql(d / "QuillmoorDB.db",
             "UPDATE MonedasJugador SET cantidadMoneda = 'mucho' WHERE idMoneda = "
             "'GoldenCatCoin'");
     },
     3, "the balance of GoldenCatCoin is not a number", Intacto},
    {"carpeta_es_un_archivo",
     [](const fs::path& d) {
         // The data path itself becomes a file. The script and error output live beside it, so the
         // run can still be started and read.
         fs::remove_all(d);
         Write(d, "not a folder");
     },
     3, "The game cannot save your progress",
     [](const fs::path& d, const std::string&) { EXPECT_EQ(Bytes(d), "not a folder"); }},
    {"carpeta_de_solo_lectura",
     [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
     3, "Its data folder cannot be written to:",
     [](const fs::path& d, const std::string& antes) {
         // Read and execute rights are enough to open the file here, even though nothing can be
         // written.
         EXPECT_EQ(Bytes(d / "QuillmoorDB.db"), antes);
         fs::permissions(d, fs::perms::owner_all);
     }},
    {"moneda_sin_fila",
     [](const fs::path& d) {
         Sql(d / "QuillmoorDB.db", "DELETE FROM MonedasJugador WHERE idMoneda = 'GoldenCatCoin'");
     },
     0, "Faltaba la fila de la moneda GoldenCatCoin en MonedasJugador; se creó con 0",
     [](const fs::path& d, const std::string&) {
         // SQLite writes a real zero as 0.0 and an integer zero as 0, so this also checks the type
         // of the new row.
         EXPECT_EQ(Query(d / "QuillmoorDB.db",
                         "SELECT cantidadMoneda FROM MonedasJugador WHERE idMoneda = "
                         "'GoldenCatCoin'"),
                   "0.0");
     }},
    {"gato_desconocido",
     [](const fs::path& d) {
         // The test body has already put cat 2 in position 1, so a known cat sits beside the
         // unknown one.
         Sql(d / "QuillmoorDB.db", "UPDATE EspacioJuego SET idGato = 999 WHERE posicion = 0");
     },
     0, "No hay plantilla para Gato_999",
     [](const fs::path& d, const std::string&) {
         EXPECT_EQ(
             Query(d / "QuillmoorDB.db", "SELECT group_concat(idGato, ' ') FROM EspacioJuego"),
             "999 2 -1 -1 -1 -1 -1 -1")
             << "the unknown cat's row is kept and the other cat is restored and saved";
     }},
    {"preferencias_cortadas",
     [](const fs::path& d) {
         Write(d / "preferences.txt.bak", kGoodPreferences);
         // The first line takes 48 characters; "text", a tab, the 16-letter key and another tab
         // bring it to 70. The cut falls just before the login value, and the end line is lost
         // too.
         Write(d / "preferences.txt", std::string(kGoodPreferences).substr(0, 70));
     },
     0, "using the last good copy", PreferenciasDeRespaldo},
    {"preferencias_basura",
     [](const fs::path& d) {
         Write(d / "preferences.txt.bak", kGoodPreferences);
         // The length is given because the text contains zero bytes; without it the string would
         // stop after 8 of the 16.
         Write(d / "preferences.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
     },
     0, "using the last good copy", PreferenciasDeRespaldo},
    {"preferencias_vacias",
     [](const fs::path& d) {
         Write(d / "preferences.txt.bak", kGoodPreferences);
         // The file exists but has no end line, which differs from having no file at all.
         Write(d / "preferences.txt", "");
     },
     0, "using the last good copy", PreferenciasDeRespaldo},
};

class DamagedSaveTest : public ::testing::TestWithParam<Danio> {
protected:
    void SetUp() override { dir = MakeTempDir("qm-damaged"); }
    void TearDown() override {
        std::error_code ec;
        // A read-only folder cannot be emptied, and the body may stop before its own check
        // restores the rights. The error code keeps a missing folder from throwing.
        fs::permissions(dir + "/data", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Plays one script to its end on the data folder. Calling it twice in a test gives two
    // separate starts on the same save.
    int Run(const std::string& script, std::string& err) {
        const std::string path = dir + "/play.qms";
        Write(path, script);
        GameProcess game(QM_BINARY, dir + "/data", QM_ASSETS_DIR, path, dir + "/stderr.txt");
        const int status = game.Wait();
        // Read after Wait, when the process has finished writing.
        err = game.Stderr();
        return status;
    }
    std::string dir;
};

TEST_P(DamagedSaveTest, IsToldAndKept) {
    const Danio& d = GetParam();
    // Compares the row's name, so renaming that row means changing this text too.
    if (std::string(d.nombre) == "carpeta_de_solo_lectura" && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder anyway";
    const fs::path data = dir + "/data";
    std::string err;
    // A real save first: cat 2 in slot 1, some coins.
    ASSERT_EQ(Run("wait 0.1\n", err), 0) << err;
    Sql(data / "QuillmoorDB.db", "UPDATE EspacioJuego SET idGato = 2 WHERE posicion = 1");
    d.danar(data);
    // Taken after the damage. When the path is a folder or does not exist, the text stays empty
    // and the row uses its own check instead of Intacto.
    const std::string antes = fs::is_regular_file(data / "QuillmoorDB.db")
                                  ? Bytes(data / "QuillmoorDB.db")
                                  : std::string();

    const int status = Run("wait 0.5\n", err);
    EXPECT_EQ(status, d.estado) << err;
    if (d.estado == 3) {
        // One clear line says what happened and where the file is.
        int errores = 0;
        // Stays empty when no error line is found, so the searches below fail as well as the
        // count.
        std::string linea;
        std::istringstream lines(err);
        for (std::string l; std::getline(lines, l);) {
            if (l.rfind("[error]", 0) == 0) {
                ++errores;
                linea = l;
            }
        }
        EXPECT_EQ(errores, 1) << err;
        EXPECT_THAT(linea, HasSubstr(d.mensaje));
        // A path to a file inside the folder also satisfies this, since it contains the folder's
        // path.
        EXPECT_THAT(linea, HasSubstr(data.string()));
    } else {
        EXPECT_THAT(err, HasSubstr(d.mensaje));
    }
    // Runs last, once the game has exited, so it sees the files in their final state.
    d.despues(data, antes);
}

// Row names become test names, as in Danios/DamagedSaveTest.IsToldAndKept/base_cortada, so one
// kind of damage can be run by filter.
INSTANTIATE_TEST_SUITE_P(Danios, DamagedSaveTest, ::testing::ValuesIn(kDanios),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qm::test
