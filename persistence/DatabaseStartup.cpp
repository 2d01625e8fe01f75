// The game database at start-up: the look at the save before anything writes to it, the
// tables, the seed rows and the one-time process marks. The operations of play are in
// DatabaseManager.cpp.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "persistence/DatabaseError.h"
#include "persistence/DatabaseManager.h"
#include "persistence/SqliteClock.h"

namespace fs = std::filesystem;

namespace qm {

namespace {

// --- table creation, in creation order ---
constexpr const char* kCreateTables[] = {
    R"(CREATE TABLE IF NOT EXISTS "BitacoraLogro" ("idBitacoraLogro" TEXT, "cantidad" INTEGER, PRIMARY KEY("idBitacoraLogro"));)",
    R"(CREATE TABLE IF NOT EXISTS "CostoGato" ("idGato" INTEGER, "costoGato" REAL, PRIMARY KEY("idGato"));)",
    R"(CREATE TABLE IF NOT EXISTS "DailyTask" ("idDailyTask" INTEGER, "tituloDailyTask" TEXT, "descripcionDailyTask" TEXT, "progresoActual" INTEGER, "progresoMaximo" INTEGER, "reclamado" INTEGER, "fechaReclamado" TEXT, "recompenzaDCC" INTEGER, PRIMARY KEY("idDailyTask"));)",
    R"(CREATE TABLE IF NOT EXISTS "EspacioJuego" ("posicion" INTEGER, "idGato" INTEGER, "numeroCasa" INTEGER, "ColorFondoCasa" TEXT, "ColorCama" TEXT, "numeroCastillo" INTEGER, PRIMARY KEY("posicion"));)",
    R"(CREATE TABLE IF NOT EXISTS "GananciaGato" ("idGato" INTEGER, "gananciaGato" REAL, PRIMARY KEY("idGato"));)",
    R"(CREATE TABLE IF NOT EXISTS "Logro" ("idLogro" INTEGER, "descripcionLogro" TEXT, "progresoActual" INTEGER, "progresoTotal" INTEGER, "idBitacoraLogro" TEXT, "completado" INTEGER, "reclamado" INTEGER, "recompenzaDCC" INTEGER, "tituloLogro" TEXT, PRIMARY KEY("idLogro"), FOREIGN KEY("idBitacoraLogro") REFERENCES "BitacoraLogro"("idBitacoraLogro"));)",
    R"(CREATE TABLE IF NOT EXISTS "MonedasJugador" ("idMoneda" TEXT, "cantidadMoneda" REAL, PRIMARY KEY("idMoneda"));)",
    R"(CREATE TABLE IF NOT EXISTS "NombreGato" ("idGato" INTEGER, "Ingles" TEXT, "Espanol" TEXT, "Portugues" TEXT, "Arabe" TEXT, "Japones" TEXT, "Ruso" TEXT, PRIMARY KEY("idGato"));)",
    R"(CREATE TABLE IF NOT EXISTS "ObjetoDesbloqueable" ("idObjeto" INTEGER, "nombreObjeto" TEXT, "idGato" INTEGER, "progresoActual" INTEGER, "progresoMaximo" INTEGER, "multiplicador" REAL, "desbloqueado" INTEGER, "disponibleParaMejorar" INTEGER, PRIMARY KEY("idObjeto"));)",
    R"(CREATE TABLE IF NOT EXISTS "ObjetoEstetico" ("idObjetoEstetico" INTEGER, "nombre" TEXT, "desbloqueado" INTEGER, "categoria" TEXT, PRIMARY KEY("idObjetoEstetico"));)",
    R"(CREATE TABLE IF NOT EXISTS "Upgrade" ("idObjeto" INTEGER, "progresoActual" INTEGER, "maximo" INTEGER, "desbloqueado" INTEGER, "disponibleMejora" INTEGER, PRIMARY KEY("idObjeto"));)",
    R"(CREATE TABLE IF NOT EXISTS "ProcesosBaseDatos" ("idProceso" TEXT, "procesado" INTEGER, PRIMARY KEY("idProceso"));)",
};

// --- seed rows ---
constexpr const char* kInsertBitacoraLogro =
    "INSERT INTO BitacoraLogro (idBitacoraLogro, cantidad) VALUES (@idBitacoraLogro, @cantidad);";
// Seven of the eight columns are bound by name. fechaReclamado is a literal NULL, so a seeded task
// carries no claim date and the seeding loop has nothing to bind for it.
constexpr const char* kInsertDailyTask =
    "INSERT INTO DailyTask (idDailyTask, tituloDailyTask, descripcionDailyTask, progresoActual, "
    "progresoMaximo, reclamado, fechaReclamado, recompenzaDCC) VALUES (@idDailyTask, "
    "@tituloDailyTask, @descripcionDailyTask, @progresoActual, @progresoMaximo, @reclamado, "
    "NULL, @recompenzaDCC);";
constexpr const char* kInsertEspacioJuego =
    "INSERT INTO EspacioJuego (posicion, idGato, numeroCasa, ColorFondoCasa, ColorCama, "
    "numeroCastillo) VALUES (@posicion, @idGato, @numeroCasa, @ColorFondoCasa, @ColorCama, "
    "@numeroCastillo);";
constexpr const char* kInsertLogro =
    "INSERT INTO Logro (idLogro, descripcionLogro, progresoActual, progresoTotal, "
    "idBitacoraLogro, completado, reclamado, recompenzaDCC, tituloLogro) VALUES (@idLogro, "
    "@descripcionLogro, @progresoActual, @progresoTotal, @idBitacoraLogro, @completado, "
    "@reclamado, @recompenzaDCC, @tituloLogro);";
constexpr const char* kInsertMonedasJugador =
    "INSERT INTO MonedasJugador (idMoneda, cantidadMoneda) VALUES (@idMoneda, @cantidadMoneda);";
constexpr const char* kInsertNombreGato =
    "INSERT INTO NombreGato (idGato, Ingles, Espanol, Portugues, Arabe, Japones, Ruso) VALUES "
    "(@idGato, @Ingles, @Espanol, @Portugues, @Arabe, @Japones, @Ruso);";
constexpr const char* kInsertObjetoDesbloqueable =
    "INSERT INTO ObjetoDesbloqueable (idObjeto, nombreObjeto, idGato, progresoActual, "
    "progresoMaximo, multiplicador, desbloqueado, disponibleParaMejorar) VALUES (@idObjeto, "
    "@nombreObjeto, @idGato, @progresoActual, @progresoMaximo, @multiplicador, @desbloqueado, "
    "@disponibleParaMejorar);";
constexpr const char* kInsertObjetoEstetico =
    "INSERT INTO ObjetoEstetico (idObjetoEstetico, nombre, desbloqueado, categoria) VALUES "
    "(@idObjetoEstetico, @nombre, @desbloqueado, @categoria);";
constexpr const char* kInsertUpgrade =
    "INSERT INTO Upgrade (idObjeto, progresoActual, maximo, desbloqueado, disponibleMejora) "
    "VALUES (@idObjeto, @progresoActual, @maximo, @desbloqueado, @disponibleMejora);";

// --- one-time process marks ---
constexpr const char* kInsertTablas = "InsertTablas";
// Read and written by InsertarDatosIniciales: once this mark is stored as 1, later starts skip the
// seed rows. The stored text is the key, so changing it would make an already seeded file look
// unseeded and its rows would collide with the existing primary keys.
constexpr const char* kInsertDatos = "InsertDatos";
// idProceso is the primary key, so OR REPLACE lets a process be marked again: the old row gives
// way to the new one instead of failing as a duplicate.
constexpr const char* kActualizarProceso =
    "INSERT OR REPLACE INTO ProcesosBaseDatos (idProceso, procesado) VALUES (@idProceso, "
    "@procesado);";
// A process that was never marked has no row, and the reader takes that as not done.
constexpr const char* kVerificarProceso =
    "SELECT procesado FROM ProcesosBaseDatos WHERE idProceso = @idProceso";

// --- error messages ---
constexpr const char* kErrorTabla = "Error al insertar una tabla nueva en la base de datos";
// Ends in a space because the table name is appended to it.
constexpr const char* kErrorDatosTabla = "Error al insertar los datos de la tabla ";
constexpr const char* kErrorActualizarProceso = "Error al actualizar un proceso de base de datos";
constexpr const char* kErrorVerificarProceso =
    "Error al obtener el estatus de un proceso de base de datos";

// Colour texts written into new slots.
constexpr const char* kColorFondoCasaInicial = "RGBA(0.816, 0.992, 0.945, 1.000)";
constexpr const char* kColorCamaInicial = "RGBA(0.796, 0.969, 1.000, 1.000)";
// Slots are numbered from 0, so the seeded positions are 0 to 7.
constexpr int kEspaciosIniciales = 8;

// Whether new files can be made in `folder` (tried, not guessed from permission bits).
std::string ProbarEscritura(const fs::path& folder) {
    // The result is empty when the folder takes new files, otherwise the system's text for what
    // failed. The name is fixed, so a probe left behind by a killed run is reused and then removed
    // by the next one.
    const fs::path probe = folder / ".quillmoor-write-test";
    // O_CREAT stands without O_EXCL, so a leftover probe does not count as a failure; O_TRUNC
    // empties it first.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    // Creating a file can succeed where storing data does not, as on a full disk, so one byte is
    // really written.
    const bool ok = ::write(fd, "q", 1) == 1;
    // Saved at once, since close and unlink may both overwrite errno before the message is built.
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return ok ? std::string() : std::strerror(err);
}

// The problem PRAGMA quick_check or the balances show in an open database; empty when none.
std::string ProblemaDeBaseDatos(sqlite3* db) {
    // Two checks in order: the structure of the file first, then the type of each stored balance.
    // The text returned becomes the motive RevisarGuardado reports, and any text at all marks the
    // save as damaged.
    std::string problema;
    try {
        sqlite::Statement check = sqlite::Statement::Prepare(db, "PRAGMA quick_check;");
        // A sound file gives the single row "ok"; a damaged one gives a row per problem. The first
        // problem is kept as the message.
        while (check.Step()) {
            const std::string linea = check.Text(0);
            if (linea != "ok" && problema.empty()) problema = linea;
        }
    } catch (const DatabaseError& error) {
        // A file SQLite cannot read as a database throws here instead of giving rows, and that
        // error is itself the finding. A problem already read from a row takes precedence.
        if (problema.empty()) problema = error.what();
    }
    // With the structure already in doubt, the balances are not queried.
    if (!problema.empty()) return problema;

    // A balance that is not a number would read as 0 and be saved back as 0.
    const char* kBalances =
        "SELECT idMoneda, typeof(cantidadMoneda) FROM MonedasJugador WHERE "
        "typeof(cantidadMoneda) NOT IN ('real', 'integer');";
    // Declared outside the try blocks so that preparing and stepping can fail separately: a failed
    // prepare ends the check with no problem, a failed step leaves problema as it was.
    sqlite::Statement balances;
    try {
        // Typeof tells the stored type of each value, whatever the column declares: SQLite keeps
        // text that is no number as text even in a REAL column. A NULL balance has type 'null' and
        // is reported too.
        balances = sqlite::Statement::Prepare(db, kBalances);
    } catch (const DatabaseError&) {
        return {};  // no MonedasJugador table yet: a file from before the first seeding
    }
    try {
        // One step is enough, because a single bad balance already condemns the save; the message
        // names the first one found.
        if (balances.Step())
            problema = "the balance of " + balances.Text(0) + " is not a number (" +
                       balances.Text(1) + ")";
    } catch (const DatabaseError&) {
        // A balance that cannot be read at all is quick_check's to report.
    }
    return problema;
}

// Whether the log beside `file` holds nothing, once what a run that was killed left in it has
// been copied into the file (what closing the look's connection used to do): a connection kept
// open leaves no page of this file in a log that a file put in its place would read as its
// own. False when the copy cannot be made now (another connection reads the log).
bool LogVaciado(sqlite3* db, const fs::path& file) {
    // A log that does not exist sets ec, and that counts as empty, as does a log of zero bytes.
    // Only a log with content needs the checkpoint.
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    if (ec || size == 0) return true;
    // TRUNCATE copies every page in the log into the database and then cuts the log to zero bytes.
    // It needs the other readers out of the way; if they are not, the code is not SQLITE_OK and
    // the caller does not keep its connection.
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
           SQLITE_OK;
}

// True when both files have the same size and content; lets CopiarAparte recognise a copy it made
// on an earlier start.
bool MismosBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // The size test is more than a shortcut: the comparison below is bounded by the first file
    // alone, so unequal lengths must be ruled out here. When both sizes fail they come back as the
    // same error value, and only ec tells that apart from a match.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    // The empty braces are the end-of-stream iterator that stops the first file.
    return std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb));
}

// A copy of the damaged file beside it, named with the time, never over an older copy. A
// start that finds the same damage again points at the copy it made before.
std::string CopiarAparte(const fs::path& file, const DateTime& now) {
    // For a save called game.db this is "game-damaged-"; both the search for an earlier copy and
    // the new name start from it.
    const std::string prefijo = file.stem().string() + "-damaged-";
    std::error_code ec;
    // With ec passed, a folder that cannot be listed gives no entries rather than an exception,
    // and the code goes on to make a new copy.
    for (const auto& entrada : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string nombre = entrada.path().filename().string();
        // The cheap name tests come first so that bytes are compared only for candidates. The
        // extension test also drops copied logs: the extension of "x.db-wal" is ".db-wal", not
        // ".db".
        if (nombre.rfind(prefijo, 0) == 0 && entrada.path().extension() == file.extension() &&
            MismosBytes(entrada.path(), file))
            return entrada.path().string();
    }
    const std::string stem = prefijo + now.Format("yyyyMMdd-HHmmss");
    // The first name tried has no number, the next ends in -2, and so on up to -99, so several
    // copies within one second get different names. If all are taken the result is empty.
    for (int n = 1; n < 100; ++n) {
        fs::path copy = file.parent_path() /
                        (stem + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
        std::error_code ec;
        if (fs::exists(copy, ec)) continue;
        // copy_file without options refuses to overwrite, which backs up the exists test above. A
        // failed copy returns an empty path; the save is still reported as damaged, just without a
        // copy to point at.
        if (!fs::copy_file(file, copy, ec)) return {};
        // A journal or write-ahead log beside it belongs to the same state of the file.
        for (const char* extra : {"-journal", "-wal"}) {
            // SQLite finds these companions by adding the suffix to the full file name, extension
            // included. The copy's companions are named the same way, so opening the copy finds
            // them.
            const fs::path beside = file.string() + extra;
            if (fs::exists(beside, ec)) fs::copy_file(beside, copy.string() + extra, ec);
        }
        return copy.string();
    }
    return {};
}

}  // namespace

// Goes from the outside in: the folder, whether it can be written, then the save itself, stopping
// at the first trouble. The result names the path concerned, the state, the motive and, for a
// damaged file, the copy set aside. A save that does not exist yet is no problem, and nothing is
// created for it here apart from the folder.
RevisionGuardado DatabaseManager::RevisarGuardado() {
    Desconectar();  // the look uses a connection of its own
    RevisionGuardado r;
    const std::string folder = CurrentFolder();
    // This return comes before bloqueado is assigned, so the flag keeps the value it had.
    if (folder.empty()) return r;  // nowhere to look: operations will say so
    std::error_code ec;
    r.ruta = folder;
    // Tested apart from creation so that a plain file standing where the folder should be gets its
    // own clear motive.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        r.motivo = "it is a file, not a folder";
    } else if (!fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        // create_directories can return false without setting an error, and then the fixed text is
        // used.
        r.motivo = ec ? ec.message() : "it cannot be made";
    } else if (std::string error = ProbarEscritura(folder); !error.empty()) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        r.motivo = error;
    }
    // Until the file is found, r.ruta stays the folder, so a folder problem is reported with the
    // folder's path.
    const fs::path file = fs::path(folder) / dbName;
    // symlink_status looks at a link itself, not at its target. A link that leads nowhere
    // therefore counts as present and ends up as "not a file" below, instead of passing for a save
    // that does not exist yet.
    if (r.bien() && fs::exists(fs::symlink_status(file, ec))) {
        r.ruta = file.string();
        if (!fs::is_regular_file(file, ec)) {
            r.estado = RevisionGuardado::Estado::Danado;
            r.motivo = "it is not a file";
        } else {
            // Opening may roll back a transaction a kill interrupted: that is SQLite bringing
            // back the last committed state, not a write of ours.
            try {
                // SQLITE_OPEN_CREATE is left out, so a file that vanishes in between is an error
                // and not a new empty database. Write access is needed for the rollback and for
                // emptying the log.
                sqlite::Connection db = sqlite::Connection::Open(
                    file.string(), SQLITE_OPEN_READWRITE, SqliteClock::VfsName());
                r.motivo = ProblemaDeBaseDatos(db.get());
                if (r.motivo.empty() && LogVaciado(db.get(), file)) {
                    // A sound save: the first operation goes on with this connection rather
                    // than open the file again.
                    lookPath = folder + "/" + dbName;
                    // Taken after LogVaciado, because the checkpoint may just have written into
                    // the file and a stamp from before it could describe an older state.
                    lookStamp = StampOf(lookPath);
                    // Moved into the member so it outlives this block. When the save has a problem
                    // or its log cannot be emptied, db ends with the try block, before any copy of
                    // the file is made.
                    lookConnection = std::move(db);
                }
            } catch (const DatabaseError& error) {
                // A file that cannot be opened at all is treated like one that fails the checks:
                // damaged, with the error as motive.
                r.motivo = error.what();
            }
            if (!r.motivo.empty()) {
                r.estado = RevisionGuardado::Estado::Danado;
                // The check can run with no current engine, so the system clock stands in for
                // naming the copy.
                Engine* engine = Engine::Current();
                r.copia =
                    CopiarAparte(file, engine ? engine->clock().UtcNow() : SystemClock().UtcNow());
            }
        }
    }
    // The outcome is also kept in the manager, since the returned value belongs to the caller
    // alone.
    bloqueado = !r.bien();
    return r;
}

// The views point at string literals, which live as long as the program, and keep the creation
// order.
std::vector<std::string_view> DatabaseManager::SentenciasTablas() {
    return {std::begin(kCreateTables), std::end(kCreateTables)};
}

// Can be repeated on a file that already has its tables: IF NOT EXISTS skips those, and does not
// alter their columns either. The mark must come after the loop, because the table it goes into is
// the last one created.
void DatabaseManager::InsertarTodasTablasJuego() {
    for (const char* sql : kCreateTables) Run(__func__, kErrorTabla, sql);
    ActualizarProcesosBaseDatos(kInsertTablas, 1);
}

// Needs the tables of InsertarTodasTablasJuego to exist. The order is: test the mark, open the
// transaction, fill the tables, write the mark, commit, close.
void DatabaseManager::InsertarDatosIniciales() {
    // This query opens and closes a connection by itself, so it has to run before the shared one
    // is opened.
    if (VerificarEstatusProcesoBaseDatos(kInsertDatos)) return;
    // One connection and one transaction for every seed row and the mark: either the file gets
    // all of them or none, so a first run that is cut short simply seeds again next time.
    const std::string firstTable = std::string(kErrorDatosTabla) + "BitacoraLogro";
    // The scope must live in this function and not in the lambda, as it spans all the inserts
    // below. A failure to open the connection or begin is reported under the first table's name.
    sqlite::TransactionScope seeding = Guarded(__func__, firstTable, [&] {
        CrearConexion();
        return BeginTransaction();
    });
    // Goes before Logro, whose idBitacoraLogro refers to these rows, so the parent rows exist
    // first whether or not foreign keys are enforced.
    InsertarDatosBitacoraLogro();
    InsertarDatosDailyTask();
    InsertarDatosEspacioJuego();
    InsertarDatosLogro();
    InsertarDatosMonedasJugador();
    InsertarDatosNombreGato();
    InsertarDatosObjetoDesbloqueable();
    InsertarDatosObjetoEstetico();
    InsertarDatosUpgrade();
    Guarded(__func__, kErrorActualizarProceso, [&] {
        // Not ActualizarProcesosBaseDatos, which opens and closes the connection itself; here the
        // mark has to join the rows in the open transaction.
        MarcarProceso(kInsertDatos, 1);
        Commit(seeding);
        CerrarConexion();
    });
}

// Wraps the inserts of one table so that they work both within the full seeding and when called
// alone. Errors from body are reported with the table's name added to the common text.
template <class F>
void DatabaseManager::SeedTable(const char* operation, std::string_view table, F&& body) {
    Guarded(operation, std::string(kErrorDatosTabla) + std::string(table), [&] {
        // Inside InsertarDatosIniciales the rows join its transaction.
        sqlite::TransactionScope own;
        // Called alone, the method opens the connection and a transaction of its own. Within the
        // full seeding own stays empty, so the test after body is false and commit and close are
        // left to InsertarDatosIniciales.
        if (!connection.InTransaction()) {
            CrearConexion();
            own = BeginTransaction();
        }
        body();
        if (own) {
            Commit(own);
            CerrarConexion();
        }
    });
}

void DatabaseManager::InsertarDatosBitacoraLogro() {
    SeedTable(__func__, "BitacoraLogro", [&] {
        // The pattern of all the seed methods: one statement is prepared, then bound and executed
        // once per row. Preparing again inside the loop would parse the same SQL for each row.
        sqlite::Statement& insert = Prepare(kInsertBitacoraLogro);
        for (std::string_view id : DatosIniciales::Bitacoras()) {
            insert.Bind("@idBitacoraLogro", id);
            insert.Bind("@cantidad", 0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosDailyTask() {
    SeedTable(__func__, "DailyTask", [&] {
        sqlite::Statement& insert = Prepare(kInsertDailyTask);
        for (const auto& task : DatosIniciales::DailyTasks()) {
            insert.Bind("@idDailyTask", task.idDailyTask);
            insert.Bind("@tituloDailyTask", task.titulo);
            insert.Bind("@descripcionDailyTask", task.descripcion);
            insert.Bind("@progresoActual", 0);
            insert.Bind("@progresoMaximo", task.progresoMaximo);
            insert.Bind("@reclamado", 0);
            insert.Bind("@recompenzaDCC", task.recompenzaDCC);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosEspacioJuego() {
    SeedTable(__func__, "EspacioJuego", [&] {
        sqlite::Statement& insert = Prepare(kInsertEspacioJuego);
        for (int posicion = 0; posicion < kEspaciosIniciales; ++posicion) {
            insert.Bind("@posicion", posicion);
            // Cat ids start at 0, so -1 matches no cat.
            insert.Bind("@idGato", -1);
            insert.Bind("@numeroCasa", 0);
            insert.Bind("@ColorFondoCasa", std::string_view(kColorFondoCasaInicial));
            insert.Bind("@ColorCama", std::string_view(kColorCamaInicial));
            // The last four slots start with castle ornament 0.
            insert.Bind("@numeroCastillo", posicion < 4 ? -1 : 0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosLogro() {
    SeedTable(__func__, "Logro", [&] {
        sqlite::Statement& insert = Prepare(kInsertLogro);
        for (const auto& familia : DatosIniciales::FamiliasLogro()) {
            for (size_t i = 0; i < familia.progresoTotal.size(); ++i) {
                // Each threshold of a family is a row of its own with consecutive ids. In the
                // family starting at 16, i = 4 gives achievement 20, with threshold 500 and reward
                // 25.
                insert.Bind("@idLogro", familia.primerId + static_cast<int>(i));
                insert.Bind("@descripcionLogro", familia.descripcion);
                insert.Bind("@progresoActual", 0);
                insert.Bind("@progresoTotal", familia.progresoTotal[i]);
                insert.Bind("@idBitacoraLogro", familia.idBitacoraLogro);
                insert.Bind("@completado", 0);
                insert.Bind("@reclamado", 0);
                // Read with the index of progresoTotal, so both lists of a family must have the
                // same length.
                insert.Bind("@recompenzaDCC", familia.recompenzaDCC[i]);
                insert.Bind("@tituloLogro", std::string_view());
                Execute();
            }
        }
    });
}

void DatabaseManager::InsertarDatosMonedasJugador() {
    SeedTable(__func__, "MonedasJugador", [&] {
        sqlite::Statement& insert = Prepare(kInsertMonedasJugador);
        for (std::string_view id : DatosIniciales::Monedas()) {
            insert.Bind("@idMoneda", id);
            // A real zero, one of the types the balance check in ProblemaDeBaseDatos accepts.
            insert.Bind("@cantidadMoneda", 0.0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosNombreGato() {
    SeedTable(__func__, "NombreGato", [&] {
        sqlite::Statement& insert = Prepare(kInsertNombreGato);
        int idGato = 0;
        for (const auto& nombre : DatosIniciales::NombresGatos()) {
            // The id is the position in the name list, starting at 0; the list itself carries no
            // ids.
            insert.Bind("@idGato", idGato++);
            insert.Bind("@Ingles", nombre.ingles);
            insert.Bind("@Espanol", nombre.espanol);
            insert.Bind("@Portugues", nombre.portugues);
            insert.Bind("@Arabe", nombre.arabe);
            insert.Bind("@Japones", nombre.japones);
            insert.Bind("@Ruso", nombre.ruso);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosObjetoDesbloqueable() {
    SeedTable(__func__, "ObjetoDesbloqueable", [&] {
        sqlite::Statement& insert = Prepare(kInsertObjetoDesbloqueable);
        for (int gato = 0; gato < DatosIniciales::kCantidadGatos; ++gato) {
            for (int k = 1; k <= 3; ++k) {
                // Three items per cat with ids from 1: cat 0 gets 1 to 3, cat 1 gets 4 to 6, cat
                // 49 gets 148 to 150. Since k runs from 1 to 3, no two cats share an id.
                insert.Bind("@idObjeto", 3 * gato + k);
                // The names item_1 to item_3 repeat for every cat, so a name identifies an item
                // only together with idGato.
                insert.Bind("@nombreObjeto", "item_" + std::to_string(k));
                insert.Bind("@idGato", gato);
                insert.Bind("@progresoActual", 0);
                insert.Bind("@progresoMaximo", 4);
                insert.Bind("@multiplicador", 0.2);
                insert.Bind("@desbloqueado", 0);
                insert.Bind("@disponibleParaMejorar", 1);
                Execute();
            }
        }
    });
}

void DatabaseManager::InsertarDatosObjetoEstetico() {
    struct Bloque {
        const char* categoria;
        int cantidad;
        bool desbloqueado;
    };
    // Houses, castle ornaments and backgrounds are all available from the start; puzzle
    // pieces are won one by one.
    constexpr Bloque kBloques[] = {
        {"casa", 40, true}, {"castillo", 15, true}, {"fondo", 15, true}, {"puzzle", 90, false}};
    SeedTable(__func__, "ObjetoEstetico", [&] {
        sqlite::Statement& insert = Prepare(kInsertObjetoEstetico);
        // Runs on across the blocks: casa takes 0 to 39, castillo 40 to 54, fondo 55 to 69 and
        // puzzle 70 to 159. Changing the size of a block shifts the ids of those after it.
        int id = 0;
        for (const Bloque& bloque : kBloques) {
            for (int n = 0; n < bloque.cantidad; ++n) {
                insert.Bind("@idObjetoEstetico", id++);
                // The number in the name restarts with each block, so puzzle_0 is the row with id
                // 70.
                insert.Bind("@nombre", std::string(bloque.categoria) + "_" + std::to_string(n));
                insert.Bind("@desbloqueado", bloque.desbloqueado ? 1 : 0);
                insert.Bind("@categoria", std::string_view(bloque.categoria));
                Execute();
            }
        }
    });
}

void DatabaseManager::InsertarDatosUpgrade() {
    SeedTable(__func__, "Upgrade", [&] {
        sqlite::Statement& insert = Prepare(kInsertUpgrade);
        for (int id = 0; id < 3; ++id) {
            insert.Bind("@idObjeto", id);
            insert.Bind("@progresoActual", 0);
            insert.Bind("@maximo", 5);
            insert.Bind("@desbloqueado", 0);
            insert.Bind("@disponibleMejora", 1);
            Execute();
        }
    });
}

// Expects an open connection and neither opens nor commits anything, which lets it serve both
// inside the seeding transaction and on its own.
void DatabaseManager::MarcarProceso(const std::string& idProceso, int procesado) {
    sqlite::Statement& mark = Prepare(kActualizarProceso);
    mark.Bind("@idProceso", idProceso);
    mark.Bind("@procesado", procesado);
    Execute();
}

// The standalone form of MarcarProceso, with its own connection. It closes that connection at the
// end, so it does not fit inside an open transaction.
void DatabaseManager::ActualizarProcesosBaseDatos(const std::string& idProceso, int procesado) {
    Guarded(__func__, kErrorActualizarProceso, [&] {
        CrearConexion();
        MarcarProceso(idProceso, procesado);
        CerrarConexion();
    });
}

bool DatabaseManager::VerificarEstatusProcesoBaseDatos(const std::string& idProceso) {
    return Guarded(__func__, kErrorVerificarProceso, [&] {
        CrearConexion();
        sqlite::Statement& query = Prepare(kVerificarProceso);
        query.Bind("@idProceso", idProceso);
        // Stays false when the process has no row. The primary key allows one row at most, and the
        // loop steps until the query is finished.
        bool procesado = false;
        while (query.Step()) procesado = query.Bool(0);
        // The flag was copied out of the row before this, so closing does not affect the result.
        CerrarConexion();
        return procesado;
    });
}

}  // namespace qm
