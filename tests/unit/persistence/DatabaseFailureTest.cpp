// A failing operation writes exactly its message as one error line, closes its connection,
// raises the same error again and, when it writes a list, leaves nothing of it behind.

#include <gmock/gmock.h>

#include <functional>

#include "persistence/DatabaseError.h"
#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class DatabaseFailureTest : public PersistenceTest {
protected:
    // The tests drop tables, put triggers on them and change stored rows, so the game has to be
    // started before any of them runs.
    void SetUp() override {
        PersistenceTest::SetUp();
        StartGame();
    }

    // Damages the file while the game is closed (its connection and log written back).
    void CorruptFile() {
        // The connection has to be closed before the file is overwritten, or SQLite could go on
        // using pages it holds in memory or in its log and the damage would not show.
        db().SetDataFolder("");
        std::ofstream out(dbFile(), std::ios::binary | std::ios::trunc);
        // These bytes lack the header every SQLite database begins with, so SQLite refuses the
        // file instead of taking it for an empty one.
        out << std::string(4096, 'x');
    }

    // Runs `operation`, expecting it to fail: returns the error it raised (what()) after
    // checking the one error line it wrote.
    std::string ExpectFailure(const std::function<void()>& operation, const std::string& message,
                              const std::string& operationName) {
        // The capture starts here so that lines logged by earlier steps of the test are not
        // counted.
        LogCapture log;
        std::string what;
        try {
            operation();
            // This records the failure and carries on, so the log is still checked and an empty
            // text is returned. An exception of another type is not caught here and leaves the
            // helper.
            ADD_FAILURE() << operationName << " did not fail";
        } catch (const DatabaseError& error) {
            what = error.what();
        }
        const auto errors = ErrorLines(log);
        // A single matcher in ElementsAre demands exactly one error line, so an error logged twice
        // on its way up fails as well.
        EXPECT_THAT(errors, ElementsAre(StartsWith(message + "\n\r"))) << operationName;
        // The check above does not stop the test, so the index is guarded against an empty list.
        if (errors.size() == 1) {
            // Finding the text of the caught error in the log line shows that the error logged and
            // the error raised are the same.
            EXPECT_THAT(errors[0], HasSubstr(what)) << operationName;
            EXPECT_THAT(errors[0], HasSubstr("DatabaseManager::" + operationName));
        }
        return what;
    }
};

TEST_F(DatabaseFailureTest, MissingTableLogsTheOperationsMessageAndRaisesSQLitesError) {
    struct Case {
        const char* table;
        std::function<void(DatabaseManager&)> call;
        const char* message;
        const char* operation;
    };
    const Case cases[] = {
        {"MonedasJugador",
         [](DatabaseManager& db) { db.ObtenerMonedasJugadorById("GoldenCatCoin"); },
         "Error al obtener las monedas jugador por ID", "ObtenerMonedasJugadorById"},
        {"MonedasJugador",
         [](DatabaseManager& db) { db.ActualizarMonedasJugadorById("GoldenCatCoin", 1); },
         "Error al actualizar las monedas jugador por ID", "ActualizarMonedasJugadorById"},
        {"Upgrade", [](DatabaseManager& db) { db.ObtenerUpgrades(); }, "Error al obtener Upgrades ",
         "ObtenerUpgrades"},
        {"ObjetoEstetico", [](DatabaseManager& db) { db.ObtenerPiezasPuzzle(); },
         "Error al obtener puzzles ", "ObtenerPiezasPuzzle"},
        {"ObjetoEstetico",
         [](DatabaseManager& db) { db.ActualizarDesbloquearElementoEstetico("casa_1"); },
         "Error al actualizar objeto estetico ", "ActualizarDesbloquearElementoEstetico"},
        {"EspacioJuego", [](DatabaseManager& db) { db.ObtenerJuegoMerge(); },
         "Error al obtener objetos Esteticos", "ObtenerJuegoMerge"},
        {"DailyTask", [](DatabaseManager& db) { db.RestablecerDailyTasks(); },
         "Error al reclamar el daily task", "RestablecerDailyTasks"},
        {"NombreGato", [](DatabaseManager& db) { db.ObtenerNombreGatoIdioma("Ruso"); },
         "Error al obtener nombres Gato", "ObtenerNombreGatoIdioma"},
        {"BitacoraLogro", [](DatabaseManager& db) { db.ObtenerIdGatoMaximo(); },
         "Error al obtener el id del gato Maxinmo", "ObtenerIdGatoMaximo"},
        {"ProcesosBaseDatos",
         [](DatabaseManager& db) { db.VerificarEstatusProcesoBaseDatos("InsertDatos"); },
         "Error al obtener el estatus de un proceso de base de datos",
         "VerificarEstatusProcesoBaseDatos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Some tables serve two cases. The previous pass has created them again by then, so the
        // second drop has something to remove.
        Exec(std::string("DROP TABLE IF EXISTS ") + c.table + ";");
        const std::string what = ExpectFailure([&] { c.call(db()); }, c.message, c.operation);
        // The whole text is compared: SQLite's message must arrive with nothing added, such as "no
        // such table: Upgrade".
        EXPECT_EQ(what, std::string("no such table: ") + c.table);
        // The connection was closed: the next operation opens its own and works.
        db().InsertarTodasTablasJuego();
        // The same call that failed now succeeds on the table just created again, which shows that
        // the failure left no broken connection behind.
        EXPECT_NO_THROW(c.call(db()));
    }
}

TEST_F(DatabaseFailureTest, CorruptFileFailsCreationAndQueries) {
    CorruptFile();
    EXPECT_THAT(ExpectFailure([&] { db().InsertarTodasTablasJuego(); },
                              "Error al insertar una tabla nueva en la base de datos",
                              "InsertarTodasTablasJuego"),
                HasSubstr("not a database"));
    // The file stays damaged, so a read and a write after the first failure must each fail again
    // and report it under their own message.
    ExpectFailure([&] { db().ObtenerLogrosActuales(); }, "Error al obtener los logros actuales",
                  "ObtenerLogrosActuales");
    ExpectFailure([&] { db().ActualizarProcesosBaseDatos("InsertTablas", 1); },
                  "Error al actualizar un proceso de base de datos", "ActualizarProcesosBaseDatos");
}

TEST_F(DatabaseFailureTest, UnopenableFileFailsOnConnecting) {
    // The data folder is a plain file: nothing can be opened below it.
    const std::filesystem::path blocker = dataDir() / "not-a-folder";
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // data folder is pointed at it.
    std::ofstream(blocker) << "x";
    db().SetDataFolder(blocker.string());
    // The failure comes from opening the database, before any query runs, yet it is logged with
    // the message of the operation that needed the connection.
    EXPECT_THAT(ExpectFailure([&] { db().ObtenerMultiplicadorTotalGCC(); },
                              "Error al obtener el multiplicador total gcc de la tabla objeto "
                              "desbloqueable",
                              "ObtenerMultiplicadorTotalGCC"),
                HasSubstr("unable to open"));
}

TEST_F(DatabaseFailureTest, TransactionalWritesLeaveNothingBehindWhenAnEntryFails) {
    struct Case {
        const char* operation;
        const char* message;
        const char* table;
        const char* fault;  // SQL that makes one entry in the middle fail
        std::function<void(DatabaseManager&)> call;
    };
    const Case cases[] = {
        {"AgregarGananciasGatos", "Error al agregar las ganancias de los gatos", "GananciaGato",
         "INSERT INTO GananciaGato VALUES (1, 99);",  // a plain insert meets this key
         [](DatabaseManager& db) {
             // The fault has already stored a row with key 1. Entry 0 goes in, entry 1 meets that
             // key, and undoing the list must take entry 0 out again while the planted row stays.
             db.AgregarGananciasGatos({{0, 1}, {1, 2}, {2, 4}});
         }},
        {"AgregarCostosGatos", "Error al agregar los costos de los gatos", "CostoGato",
         "CREATE TRIGGER fault BEFORE INSERT ON CostoGato WHEN NEW.idGato = 2 BEGIN "
         "SELECT RAISE(ABORT, 'disk full'); END;",
         [](DatabaseManager& db) {
             // Cats 0 and 1 precede the one the trigger rejects, so without a transaction two
             // prices would remain.
             db.AgregarCostosGatos({{0, 250}, {1, 525}, {2, 1102.5}});
         }},
        {"InsertarEspaciojuego", "Error al agregar espacio Juego ", "EspacioJuego",
         "CREATE TRIGGER fault BEFORE INSERT ON EspacioJuego WHEN NEW.posicion = 9 BEGIN "
         "SELECT RAISE(ABORT, 'disk full'); END;",
         [](DatabaseManager& db) {
             EspacioJuego a(3, 0, 5, Color(1, 0, 0), Color(0, 1, 0), 2);
             EspacioJuego b(4, 8, 5, Color(1, 0, 0), Color(0, 1, 0), 2);
             // Only this entry has position 9, the one the trigger rejects; a and b come before it
             // in the list.
             EspacioJuego c(5, 9, 5, Color(1, 0, 0), Color(0, 1, 0), 2);
             db.InsertarEspaciojuego({a, b, c});
         }},
        {"GuardarEspaciojuego", "Error al guardar los espacios del Juego ", "EspacioJuego",
         "CREATE TRIGGER fault BEFORE UPDATE ON EspacioJuego WHEN NEW.posicion = 6 BEGIN "
         "SELECT RAISE(ABORT, 'disk full'); END;",
         [](DatabaseManager& db) {
             // Here the fault is on updates, as existing rows are changed. The entry for position
             // 6 is rejected, and the rows at 0 and 3 must keep their old contents.
             db.GuardarEspaciojuego({GatoMerge(1, 0), GatoMerge(2, 3), GatoMerge(3, 6)});
         }},
        {"SumarUnoBitacoraLogroPorId", "Error al actualizar la bitacora logro por id",
         "BitacoraLogro",
         "CREATE TRIGGER fault BEFORE UPDATE ON Logro WHEN NEW.idLogro = 50 BEGIN "
         "SELECT RAISE(ABORT, 'disk full'); END;",
         [](DatabaseManager& db) { db.SumarUnoBitacoraLogroPorId("GatosGenerados"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Exec(c.fault);
        // Taken after the fault is in place, because for AgregarGananciasGatos the fault is itself
        // a row of the table. Logro is included since SumarUnoBitacoraLogroPorId works on two
        // tables: its fault lies in Logro, and the count in BitacoraLogro must be undone with it.
        const std::string before = Dump(c.table) + Dump("Logro");
        ExpectFailure([&] { c.call(db()); }, c.message, c.operation);
        EXPECT_EQ(Dump(c.table) + Dump("Logro"), before);
        // Two cases put a trigger of this name on EspacioJuego, and a trigger left over would make
        // the next creation fail. The first case creates none, hence IF EXISTS.
        Exec("DROP TRIGGER IF EXISTS fault;");
        // With the fault gone the same call goes through (nothing was left half-open).
        if (std::string(c.operation) != "AgregarGananciasGatos") {
            // AgregarGananciasGatos is left out because its fault is a stored row, not a trigger:
            // key 1 is still there and the call would fail again.
            EXPECT_NO_THROW(c.call(db()));
            // A changed dump proves that the retry really wrote something and did not merely
            // return without an error.
            EXPECT_NE(Dump(c.table) + Dump("Logro"), before);
        }
    }
}

TEST_F(DatabaseFailureTest, AchievementRefreshNeedsTheCallersConnectionAndLogsNothing) {
    LogCapture log;
    // Called directly, with no operation around it that has opened a connection, it throws. It
    // logs nothing itself: the operation that uses it reports the error, and a line from here
    // would make two.
    EXPECT_THROW(db().ActualizarLogroFromBitacoraLogro(), DatabaseError);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DatabaseFailureTest, UnreadableStoredValuesFailTheirQuery) {
    // SQLite accepts this text whatever the column is meant to hold, so the update succeeds and
    // the failure comes only when the value is read as a colour.
    Exec("UPDATE EspacioJuego SET ColorCama = 'blue' WHERE posicion = 3;");
    LogCapture log;
    // The error is std::invalid_argument, not DatabaseError, so ExpectFailure can't be used here;
    // the operation must still log it and let it through unchanged.
    EXPECT_THROW(db().ObtenerEspaciosjuego(), std::invalid_argument);
    EXPECT_THAT(ErrorLines(log), ElementsAre(StartsWith("Error al obtener objetos Esteticos\n\r")));

    Exec("UPDATE DailyTask SET fechaReclamado = 'yesterday' WHERE idDailyTask = 2;");
    EXPECT_THROW(db().ObtenerFechaReclamadoDailyTask(), DatabaseError);
    // The same capture still holds the line from the colour query, so only the last one is looked
    // at.
    EXPECT_THAT(ErrorLines(log).back(),
                StartsWith("Error al obtener la fecha reclamado de los daily tasks\n\r"));
}

}  // namespace
}  // namespace qm::testing
