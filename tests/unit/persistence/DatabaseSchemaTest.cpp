// Table creation, the seed rows of a new file, the one-time marks, and where the file lives.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/Log.h"
#include "persistence/DatabaseError.h"
#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Creates the tables, seeds them and starts the game on files in different states, then reads back
// what the live file holds. The tables come first and the seed rows second, and each step leaves a
// mark in ProcesosBaseDatos, InsertTablas or InsertDatos, by which a later start knows it is done.
// Cases about an interrupted or repeated step call the two steps themselves, and the others go
// through StartGame. The later cases replace, remove or move the file and rely on SetDataFolder to
// close the connection and have the path resolved again. The tables named here are those that
// receive seed rows.
const char* const kSeededTables[] = {
    "BitacoraLogro", "DailyTask",           "EspacioJuego",   "Logro",  "MonedasJugador",
    "NombreGato",    "ObjetoDesbloqueable", "ObjetoEstetico", "Upgrade"};

class DatabaseSchemaTest : public PersistenceTest {
protected:
    // "name TYPE pk" per column, in table order.
    std::string Columns(const std::string& table) {
        std::string out;
        // A raw connection of its own sees what is committed to the file, independently of the
        // manager's connection.
        sqlite3* raw = nullptr;
        sqlite3_open(dbFile().c_str(), &raw);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, ("PRAGMA table_info(" + table + ")").c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!out.empty()) out += ", ";
            out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            out += ' ';
            out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            // Field 5 is the column's place in the primary key, counted from 1, and 0 for a column
            // outside it.
            if (sqlite3_column_int(stmt, 5)) out += " pk";
        }
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return out;
    }

    // Leaves out CostoGato and GananciaGato, which start empty, and ProcesosBaseDatos, so the sum
    // is 0 after a seeding that was undone even though the InsertTablas mark remains.
    int SeedRowCount() {
        int64_t total = 0;
        for (const char* table : kSeededTables)
            total += Scalar(std::string("SELECT count(*) FROM ") + table);
        return static_cast<int>(total);
    }

    // Covers all twelve tables, marks included, so two equal dumps mean that no row of the game
    // changed.
    std::string DumpAll() {
        std::string out;
        for (const char* table : kSeededTables) out += Dump(table);
        out += Dump("CostoGato") + Dump("GananciaGato") + Dump("ProcesosBaseDatos");
        return out;
    }
};

TEST_F(DatabaseSchemaTest, CreatesTwelveTablesWithTheirColumnsTypesAndKeys) {
    db().InsertarTodasTablasJuego();
    const std::map<std::string, std::string> expected = {
        {"BitacoraLogro", "idBitacoraLogro TEXT pk, cantidad INTEGER"},
        {"CostoGato", "idGato INTEGER pk, costoGato REAL"},
        {"DailyTask",
         "idDailyTask INTEGER pk, tituloDailyTask TEXT, descripcionDailyTask TEXT, progresoActual "
         "INTEGER, progresoMaximo INTEGER, reclamado INTEGER, fechaReclamado TEXT, recompenzaDCC "
         "INTEGER"},
        {"EspacioJuego",
         "posicion INTEGER pk, idGato INTEGER, numeroCasa INTEGER, ColorFondoCasa TEXT, ColorCama "
         "TEXT, numeroCastillo INTEGER"},
        {"GananciaGato", "idGato INTEGER pk, gananciaGato REAL"},
        {"Logro",
         "idLogro INTEGER pk, descripcionLogro TEXT, progresoActual INTEGER, progresoTotal "
         "INTEGER, idBitacoraLogro TEXT, completado INTEGER, reclamado INTEGER, recompenzaDCC "
         "INTEGER, tituloLogro TEXT"},
        {"MonedasJugador", "idMoneda TEXT pk, cantidadMoneda REAL"},
        {"NombreGato",
         "idGato INTEGER pk, Ingles TEXT, Espanol TEXT, Portugues TEXT, Arabe TEXT, Japones TEXT, "
         "Ruso TEXT"},
        {"ObjetoDesbloqueable",
         "idObjeto INTEGER pk, nombreObjeto TEXT, idGato INTEGER, progresoActual INTEGER, "
         "progresoMaximo INTEGER, multiplicador REAL, desbloqueado INTEGER, disponibleParaMejorar "
         "INTEGER"},
        {"ObjetoEstetico",
         "idObjetoEstetico INTEGER pk, nombre TEXT, desbloqueado INTEGER, categoria TEXT"},
        {"Upgrade",
         "idObjeto INTEGER pk, progresoActual INTEGER, maximo INTEGER, desbloqueado INTEGER, "
         "disponibleMejora INTEGER"},
        {"ProcesosBaseDatos", "idProceso TEXT pk, procesado INTEGER"},
    };
    // The loop below would not notice a table too many; the exact count does.
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 12);
    for (const auto& [table, columns] : expected) EXPECT_EQ(Columns(table), columns) << table;
    EXPECT_EQ(Scalar("SELECT count(*) FROM pragma_foreign_key_list('Logro') WHERE \"table\" = "
                     "'BitacoraLogro' AND \"from\" = 'idBitacoraLogro' AND \"to\" = "
                     "'idBitacoraLogro'"),
              1);
    // Creating the tables leaves its own mark, before any seed row exists, so a start cut off
    // between the two steps can go on with the seeding.
    EXPECT_EQ(Scalar("SELECT procesado FROM ProcesosBaseDatos WHERE idProceso = 'InsertTablas'"),
              1);
}

TEST_F(DatabaseSchemaTest, FreshFileHoldsEverySeedRowOnce) {
    StartGame();
    const std::map<std::string, int64_t> counts = {
        {"BitacoraLogro", 6},
        {"DailyTask", 5},
        {"EspacioJuego", 8},
        {"Logro", 78},
        {"MonedasJugador", 2},
        {"NombreGato", 50},
        {"ObjetoDesbloqueable", 150},
        {"ObjetoEstetico", 160},
        {"Upgrade", 3},
        {"CostoGato", 0},
        {"GananciaGato", 0},
        {"ProcesosBaseDatos", 2},
    };
    for (const auto& [table, count] : counts)
        EXPECT_EQ(Scalar("SELECT count(*) FROM " + table), count) << table;
    // The sum of the seeded tables: 6 + 5 + 8 + 78 + 2 + 50 + 150 + 160 + 3. Other cases use 462
    // as the sign of a complete seeding.
    EXPECT_EQ(SeedRowCount(), 462);

    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 0.0);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 0.0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM BitacoraLogro WHERE cantidad = 0"), 6);
    // These are the 2 rows counted for ProcesosBaseDatos above, one for each step of a start.
    EXPECT_TRUE(db().VerificarEstatusProcesoBaseDatos("InsertTablas"));
    EXPECT_TRUE(db().VerificarEstatusProcesoBaseDatos("InsertDatos"));
}

TEST_F(DatabaseSchemaTest, FreshSlotsAreEmptyWithTheirColoursAndCastles) {
    StartGame();
    EXPECT_EQ(Scalar("SELECT count(*) FROM EspacioJuego WHERE idGato = -1 AND numeroCasa = 0 AND "
                     "ColorFondoCasa = 'RGBA(0.816, 0.992, 0.945, 1.000)' AND "
                     "ColorCama = 'RGBA(0.796, 0.969, 1.000, 1.000)'"),
              8);
    const auto espacios = db().ObtenerEspaciosjuego();
    ASSERT_EQ(espacios.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(espacios[i].posicion, i);
        EXPECT_EQ(espacios[i].idGato, -1);
        // Only the castle differs between fresh slots: -1 in slots 0 to 3 and 0 in slots 4 to 7.
        EXPECT_EQ(espacios[i].numeroCastillo, i < 4 ? -1 : 0) << "slot " << i;
        EXPECT_EQ(espacios[i].colorFondoCasaBytes(), (EspacioJuego::Rgba8{208, 253, 241, 255}));
        // The text 0.796, 0.969, 1.000 gives 202.98, 247.1 and 255, rounded to the nearest byte.
        EXPECT_EQ(espacios[i].colorCamaBytes(), (EspacioJuego::Rgba8{203, 247, 255, 255}));
    }
    EXPECT_TRUE(db().ObtenerJuegoMerge().empty());
}

TEST_F(DatabaseSchemaTest, FreshCosmeticsAvailableAndPuzzleLocked) {
    StartGame();
    struct Block {
        const char* categoria;
        int64_t firstId, count, unlocked;
    };
    // The blocks follow each other without gaps: ids 0 to 39, 40 to 54, 55 to 69 and 70 to 159,
    // which makes the 160 rows. Adding an item to an earlier block would move the first id of
    // every later one.
    const Block blocks[] = {{"casa", 0, 40, 40},
                            {"castillo", 40, 15, 15},
                            {"fondo", 55, 15, 15},
                            {"puzzle", 70, 90, 0}};
    for (const Block& b : blocks) {
        const std::string where =
            std::string(" FROM ObjetoEstetico WHERE categoria = '") + b.categoria + "'";
        EXPECT_EQ(Scalar("SELECT count(*)" + where), b.count) << b.categoria;
        // The flag is 0 or 1, so its sum is the number of unlocked rows.
        EXPECT_EQ(Scalar("SELECT sum(desbloqueado)" + where), b.unlocked) << b.categoria;
        EXPECT_EQ(Scalar("SELECT min(idObjetoEstetico)" + where), b.firstId) << b.categoria;
        // The number in the name is the id minus the block's first id.
        EXPECT_EQ(Scalar("SELECT count(*)" + where +
                         " AND nombre = categoria || '_' || "
                         "(idObjetoEstetico - " +
                         std::to_string(b.firstId) + ")"),
                  b.count)
            << b.categoria;
    }
    EXPECT_EQ(db().ObtenerObjetosEsteticos().size(), 70u);
    EXPECT_EQ(db().ObtenerPiezasPuzzleBloqueadas().size(), 90u);
}

TEST_F(DatabaseSchemaTest, SeedRowsFollowTheirRules) {
    StartGame();
    // Cat items: 3·g + k is item k of cat g.
    EXPECT_EQ(Scalar("SELECT count(*) FROM ObjetoDesbloqueable WHERE idObjeto = 3 * idGato + "
                     "CAST(substr(nombreObjeto, 6) AS INTEGER) AND progresoActual = 0 AND "
                     "progresoMaximo = 4 AND multiplicador = 0.2 AND desbloqueado = 0 AND "
                     "disponibleParaMejorar = 1"),
              150);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Upgrade WHERE progresoActual = 0 AND maximo = 5 AND "
                     "desbloqueado = 0 AND disponibleMejora = 1"),
              3);
    // A date never set is NULL, which has to be tested with IS NULL, since a comparison with =
    // would match no row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM DailyTask WHERE progresoActual = 0 AND reclamado = 0 "
                     "AND fechaReclamado IS NULL"),
              5);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Logro WHERE progresoActual = 0 AND completado = 0 AND "
                     "reclamado = 0 AND tituloLogro = ''"),
              78);
    struct Row {
        int id;
        const char* descripcion;
        const char* bitacora;
        int total, reward;
    };
    // Most samples stand at the edge of a counter's range (1, 30, 31, 52, 67, 78), where a range
    // shifted by one would show. The goals of 52 and 78 equal the number of items (150) and of
    // cats (50), so those totals have to move together with the seed.
    const Row rows[] = {
        {1, "Spawn cats", "GatosGenerados", 10, 5},
        {10, "Spawn cats", "GatosGenerados", 25000, 100},
        {30, "Merge cats", "GatosCombinados", 1000000, 1000},
        {31, "Buy cats", "GatosComprados", 10, 5},
        {52, "Unlock items", "ObjetosDesbloqueablesObtenidos", 150, 500},
        {67, "Complete daily tasks", "ActividadesDiariasCompletadas", 1825, 5000},
        {78, "Unlock new cats", "GatoMaximoDesbloqueado", 50, 500},
    };
    for (const Row& r : rows) {
        // All fields are in the condition, so a single wrong one gives 0 rows, and the message
        // names the achievement.
        EXPECT_EQ(Scalar("SELECT count(*) FROM Logro WHERE idLogro = " + std::to_string(r.id) +
                         " AND descripcionLogro = '" + r.descripcion + "' AND idBitacoraLogro = '" +
                         r.bitacora + "' AND progresoTotal = " + std::to_string(r.total) +
                         " AND recompenzaDCC = " + std::to_string(r.reward)),
                  1)
            << "Logro " << r.id;
    }
    const auto tasks = db().ObtenerTodosDailyTask();
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_EQ(tasks[3].tituloDailyTask, "The gamer");
    EXPECT_EQ(tasks[3].descripcionDailyTask, "Play and finish a minigame");
    EXPECT_EQ(tasks[0].progresoMaximo, 10);
    EXPECT_EQ(tasks[0].recompenzaDCC, 15);
    EXPECT_EQ(tasks[1].progresoMaximo, 5);
    EXPECT_EQ(tasks[1].recompenzaDCC, 10);
}

TEST_F(DatabaseSchemaTest, SecondStartChangesNothing) {
    StartGame();
    // Three changes make the file differ from a fresh one, in coins, board and counters, so that
    // seed rows written again would show in the dump.
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 1234.5);
    db().GuardarEspaciojuego({GatoMerge(3, 2)});
    db().SumarUnoBitacoraLogroPorId("GatosCombinados");
    const std::string before = DumpAll();

    // A new engine and a closed connection stand in for a new run of the program: the next start
    // has to find the marks in the file and not in memory.
    MakeEngine();
    db().SetDataFolder("");
    StartGame();

    EXPECT_EQ(DumpAll(), before);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 1234.5);
}

TEST_F(DatabaseSchemaTest, InterruptedSeedingLeavesNoRowAndSeedsAgainNextStart) {
    // Only the tables are made here, so that the trigger can be in place before the first seed row
    // is written.
    db().InsertarTodasTablasJuego();
    // A fault part-way through a later table, as a crash or a full disk would cause.
    Exec(
        "CREATE TRIGGER cut_short BEFORE INSERT ON ObjetoEstetico WHEN NEW.idObjetoEstetico = 100 "
        "BEGIN SELECT RAISE(ABORT, 'simulated failure'); END;");
    {
        LogCapture log;
        EXPECT_THROW(db().InsertarDatosIniciales(), DatabaseError);
        // Exactly one error line, naming the table at fault: the exception passes out through
        // InsertarDatosIniciales without being logged a second time.
        EXPECT_THAT(
            ErrorLines(log),
            ElementsAre(StartsWith("Error al insertar los datos de la tabla ObjetoEstetico\n\r")));
    }
    // Rows of every seeded table are gone, not just those of ObjetoEstetico, so the whole seeding
    // is one transaction. The mark belongs with it: a mark without rows would make the next start
    // skip the seeding for good.
    EXPECT_EQ(SeedRowCount(), 0);
    EXPECT_FALSE(db().VerificarEstatusProcesoBaseDatos("InsertDatos"));

    // The trigger is stored in the file and would outlive the new engine, stopping the second
    // seeding at the same row.
    Exec("DROP TRIGGER cut_short;");
    MakeEngine();
    db().SetDataFolder("");
    StartGame();
    EXPECT_EQ(SeedRowCount(), 462);
    EXPECT_TRUE(db().VerificarEstatusProcesoBaseDatos("InsertTablas"));
    EXPECT_TRUE(db().VerificarEstatusProcesoBaseDatos("InsertDatos"));
}

TEST_F(DatabaseSchemaTest, LostSeedMarkFailsAtTheFirstCounterAndKeepsTheData) {
    StartGame();
    db().ActualizarMonedasJugadorById("DiamondCatCoin", 77);
    Exec("DELETE FROM ProcesosBaseDatos WHERE idProceso = 'InsertDatos';");
    const std::string before = DumpAll();

    LogCapture log;
    db().InsertarTodasTablasJuego();
    // The seed rows are inserted, not replaced, so the first BitacoraLogro row meets its existing
    // key and the seeding stops before it reaches another table. If seeding replaced rows, the 77
    // coins would go back to 0.
    EXPECT_THROW(db().InsertarDatosIniciales(), DatabaseError);
    EXPECT_THAT(
        ErrorLines(log),
        ElementsAre(StartsWith("Error al insertar los datos de la tabla BitacoraLogro\n\r")));
    // The lost mark is not written again either, since the dump includes ProcesosBaseDatos. The
    // file stays as it was, and the next attempt fails in the same way.
    EXPECT_EQ(DumpAll(), before);
}

TEST_F(DatabaseSchemaTest, ProcessMarks) {
    db().InsertarTodasTablasJuego();
    // A mark that was never written and a mark of 0 both read as false, so the method cannot tell
    // them apart.
    EXPECT_FALSE(db().VerificarEstatusProcesoBaseDatos("NoSuchProcess"));
    db().ActualizarProcesosBaseDatos("Otro", 1);
    EXPECT_TRUE(db().VerificarEstatusProcesoBaseDatos("Otro"));
    db().ActualizarProcesosBaseDatos("Otro", 0);
    EXPECT_FALSE(db().VerificarEstatusProcesoBaseDatos("Otro"));
    // Writing the mark a second time changed the same row; the first call inserted it.
    EXPECT_EQ(Scalar("SELECT count(*) FROM ProcesosBaseDatos WHERE idProceso = 'Otro'"), 1);
}

TEST_F(DatabaseSchemaTest, SeedTableCalledAloneRunsAsItsOwnTransaction) {
    db().InsertarTodasTablasJuego();
    db().InsertarDatosMonedasJugador();
    EXPECT_EQ(Scalar("SELECT count(*) FROM MonedasJugador"), 2);
    LogCapture log;
    // The second call meets the keys of the first and fails. Its own transaction is undone, so the
    // two rows written before remain, with one error line logged.
    EXPECT_THROW(db().InsertarDatosMonedasJugador(), DatabaseError);
    EXPECT_EQ(Scalar("SELECT count(*) FROM MonedasJugador"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DatabaseSchemaTest, LiveFileIsInTheDataFolderAndResolvedOnce) {
    // The capture has to exist before the first operation, because that is when the path is
    // resolved and logged.
    LogCapture log;
    db().InsertarTodasTablasJuego();
    db().InsertarDatosIniciales();
    EXPECT_EQ(db().DbPath(), dbFile());
    EXPECT_TRUE(std::filesystem::exists(dbFile()));
    // The live file goes to the data folder only; nothing is written among the packaged assets.
    EXPECT_FALSE(std::filesystem::exists(assetsDir() / "QuillmoorDB.db"));
    int resolving = 0, resolved = 0;
    for (const LogLine& line : log.Lines()) {
        // Each comparison adds 1 or 0. Two operations and a call of DbPath have used the path by
        // now, yet each line may appear once.
        resolving += line.text == "Creando el url de la base de datos";
        resolved += line.text == "dbPath: " + dbFile();
    }
    EXPECT_EQ(resolving, 1);
    EXPECT_EQ(resolved, 1);
}

// The start-up look keeps its connection for the first operation only while the file at the
// path is still the one it looked at: a file put in its place or taken away is what the
// game then reads, even when the last run was killed and left its log beside the file.
TEST_F(DatabaseSchemaTest, TheFirstOperationAfterTheLookReadsTheFileNowAtThePath) {
    namespace fs = std::filesystem;
    // Inside the data folder, so that the rename stays on one file system and puts a different
    // file at the same path in a single step.
    const fs::path other = dataDir() / "other.db";
    struct Case {
        const char* change;
        bool killed;  // the run that wrote 9 coins ended without closing the file
        std::function<void()> apply;
        double coins;
    };
    const auto renameOver = [&] { fs::rename(other, dbFile()); };
    const auto remove = [&] { fs::remove(dbFile()); };
    // The coins tell which file was read: 9 is the last run's game, 5 the copy taken before it,
    // and 0 a newly seeded file. After a kill the 9 is only in the log, so the unchanged file must
    // still give 9, while a replaced or removed file must not have that log applied to it.
    const Case cases[] = {
        {"none", false, [] {}, 9},
        {"another file renamed over it", false, renameOver, 5},
        {"removed", false, remove, 0},
        {"none", true, [] {}, 9},
        {"another file renamed over it", true, renameOver, 5},
        {"removed", true, remove, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.change << (c.killed ? ", after a kill" : ""));
        db().SetDataFolder("");
        // The log and its index go with the file; left behind, they would carry one case's commits
        // into the next.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(dbFile() + suffix);
        StartGame();
        db().ActualizarMonedasJugadorById("GoldenCatCoin", 5);
        db().SetDataFolder("");  // the log written back: the file alone holds the game
        fs::copy_file(dbFile(), other, fs::copy_options::overwrite_existing);
        if (c.killed) {
            const pid_t child = fork();
            // The connection was closed above, so the child opens its own; a SQLite connection
            // must not be carried across a fork.
            ASSERT_GE(child, 0);
            if (child == 0) {
                db().ActualizarMonedasJugadorById("GoldenCatCoin", 9);
                _exit(0);  // the connection is never closed: the commit stays in the log
            }
            int status = 0;
            waitpid(child, &status, 0);
            // A normal exit with 0 shows that the child's payment returned without an exception;
            // otherwise the expected 9 would have no ground.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            // The log is not empty, so the child's commit really was left there, which is the
            // state this half of the cases needs.
            ASSERT_GT(fs::file_size(dbFile() + "-wal"), 0u);
        } else {
            db().ActualizarMonedasJugadorById("GoldenCatCoin", 9);
            db().SetDataFolder("");
        }

        // This look opens the file and may keep its connection, so the change has to come after it
        // and before the first operation of StartGame.
        ASSERT_TRUE(db().RevisarGuardado().bien());
        c.apply();
        StartGame();
        EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), c.coins);
    }
}

// The packaged initial copy is written to the data folder only when no live file exists.
TEST_F(DatabaseSchemaTest, PackagedCopyOnlyWhenNoLiveFile) {
    struct Case {
        bool packaged, live;
        const char* expectedMarker;  // the table that identifies which file is live afterwards
    };
    // The last row expects neither marker: with no packaged copy and no live file, the game makes
    // a new file of its own.
    const Case cases[] = {
        {true, false, "FromPackage"},
        {true, true, "FromPlayer"},
        {false, true, "FromPlayer"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "packaged " << c.packaged << ", live " << c.live);
        // Both files go first, so that a marker left by one case cannot pass for the result of the
        // next.
        std::filesystem::remove(dbFile());
        std::filesystem::remove(assetsDir() / "QuillmoorDB.db");
        if (c.packaged) {
            std::filesystem::path packaged = assetsDir() / "QuillmoorDB.db";
            sqlite3* raw = nullptr;
            sqlite3_open(packaged.c_str(), &raw);
            // An empty table is enough to recognise the file. The packaged copy holds no game
            // tables, so the start also has to create and seed them in it.
            sqlite3_exec(raw, "CREATE TABLE FromPackage (x);", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        }
        if (c.live) Exec("CREATE TABLE FromPlayer (x);");
        // Comes after the files are in place: the path is resolved once and then kept, and the
        // choice of the packaged copy is made at that point.
        db().SetDataFolder("");
        StartGame();
        for (const char* marker : {"FromPackage", "FromPlayer"}) {
            // The null check comes first, since building a string comparison on a null marker
            // would be undefined.
            const bool expected = c.expectedMarker && std::string(marker) == c.expectedMarker;
            EXPECT_EQ(Scalar(std::string("SELECT count(*) FROM sqlite_master WHERE name = '") +
                             marker + "'"),
                      expected ? 1 : 0)
                << marker;
        }
        EXPECT_EQ(SeedRowCount(), 462);
        // No temporary file may stay beside the live one, whether or not a copy was made.
        EXPECT_FALSE(std::filesystem::exists(dbFile() + ".tmp"));
    }
}

TEST_F(DatabaseSchemaTest, AnEngineOnAnotherFolderGetsThatFoldersFile) {
    StartGame();
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 10);
    const std::filesystem::path other = dataDir().parent_path() / "second";
    // Declared before the engine that holds a pointer to it, so it is destroyed after that engine.
    SimulatedClock otherClock(StartInstant());
    EngineConfig config;
    config.clock = &otherClock;
    config.paths.dataDir = other.string();
    config.preferencesFile = "";
    {
        Engine second(config);  // the current engine from now on
        StartGame();
        EXPECT_EQ(db().DbPath(), (other / "QuillmoorDB.db").string());
        // The second folder has a seeded file of its own, with 0 coins and not the 10 of the
        // first.
        EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 0.0);
    }
    // The second engine ended with its block, so a new one on the first folder is needed. The 10
    // coins are read without StartGame, because that file already has its tables.
    MakeEngine();
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 10.0);
    EXPECT_EQ(db().DbPath(), dbFile());
}

TEST_F(DatabaseSchemaTest, ExplicitDataFolderWinsOverTheEngines) {
    const std::filesystem::path other = dataDir().parent_path() / "other";
    std::filesystem::create_directories(other);
    // Has to come before StartGame, which would otherwise create the file in the engine's folder.
    db().SetDataFolder(other.string());
    StartGame();
    EXPECT_EQ(db().DbPath(), (other / "QuillmoorDB.db").string());
    EXPECT_TRUE(std::filesystem::exists(other / "QuillmoorDB.db"));
    // The engine's own folder gets no file at all, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dbFile()));
}

}  // namespace
}  // namespace qm::testing
