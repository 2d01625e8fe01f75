#include "persistence/DatabaseManager.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cxxabi.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "persistence/DatabaseError.h"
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
constexpr const char* kInsertDatos = "InsertDatos";
constexpr const char* kActualizarProceso =
    "INSERT OR REPLACE INTO ProcesosBaseDatos (idProceso, procesado) VALUES (@idProceso, "
    "@procesado);";
constexpr const char* kVerificarProceso =
    "SELECT procesado FROM ProcesosBaseDatos WHERE idProceso = @idProceso";

// --- operations ---
constexpr const char* kObtenerMonedas =
    "SELECT cantidadMoneda FROM MonedasJugador WHERE idMoneda = @idMoneda";
constexpr const char* kAsegurarMoneda =
    "INSERT OR IGNORE INTO MonedasJugador (idMoneda, cantidadMoneda) VALUES (@idMoneda, 0)";
constexpr const char* kActualizarMonedas =
    "UPDATE MonedasJugador SET cantidadMoneda = @cantidadMoneda WHERE idMoneda = @idMoneda";
constexpr const char* kContarCostoGato = "SELECT count(*) FROM CostoGato";
constexpr const char* kTodosCostoGato = "SELECT * FROM CostoGato";
constexpr const char* kCostoGatoById = "SELECT costoGato FROM CostoGato WHERE idGato = @idGato";
constexpr const char* kAgregarCostoGato =
    "INSERT OR REPLACE INTO CostoGato (idGato, costoGato) VALUES (@idGato, @costoGato)";
constexpr const char* kActualizarCostoGato =
    "UPDATE CostoGato SET costoGato = @costoGato WHERE idGato = @idGato";
constexpr const char* kContarGananciaGato = "SELECT count(*) FROM GananciaGato";
constexpr const char* kGananciaGatoById =
    "SELECT gananciaGato FROM GananciaGato WHERE idGato = @idGato";
constexpr const char* kAgregarGananciaGato =
    "INSERT INTO GananciaGato (idGato, gananciaGato) VALUES (@idGato, @gananciaGato)";
constexpr const char* kSumarUnoBitacora =
    "UPDATE BitacoraLogro SET cantidad = cantidad + 1 WHERE idBitacoraLogro = @idBitacoraLogro;";
constexpr const char* kLogroFromBitacora =
    "UPDATE Logro SET progresoActual = (SELECT cantidad FROM BitacoraLogro WHERE "
    "BitacoraLogro.idBitacoraLogro = Logro.idBitacoraLogro) WHERE EXISTS (SELECT * FROM "
    "BitacoraLogro WHERE BitacoraLogro.idBitacoraLogro = Logro.idBitacoraLogro);";
constexpr const char* kIdGatoMaximo =
    "SELECT * FROM BitacoraLogro WHERE idBitacoraLogro = 'GatoMaximoDesbloqueado';";
constexpr const char* kActualizarGatoMaximo =
    "UPDATE BitacoraLogro SET cantidad = @numGatoMaximo  WHERE idBitacoraLogro = "
    "'GatoMaximoDesbloqueado';";
constexpr const char* kLogrosActuales =
    "WITH added_row_number AS (SELECT *, ROW_NUMBER() OVER(PARTITION BY idBitacoraLogro ORDER "
    "BY progresoTotal ASC) AS row_number FROM Logro WHERE reclamado = false) SELECT * FROM "
    "added_row_number arn LEFT JOIN BitacoraLogro bl ON bl.idBitacoraLogro = "
    "arn.idBitacoraLogro WHERE row_number = 1 ORDER BY idBitacoraLogro;";
constexpr const char* kLogroCompletado =
    "UPDATE Logro SET completado = 1 WHERE idLogro = @idLogro;";
constexpr const char* kLogroReclamado = "UPDATE Logro SET reclamado = 1 WHERE idLogro = @idLogro;";
constexpr const char* kTodosDailyTask = "SELECT * FROM DailyTask;";
constexpr const char* kSumarUnoDailyTask =
    "UPDATE DailyTask SET progresoActual = progresoActual + 1 WHERE idDailyTask = @idDailyTask;";
constexpr const char* kReclamarDailyTask =
    "UPDATE DailyTask SET reclamado = 1, fechaReclamado = date() WHERE idDailyTask = "
    "@idDailyTask;";
constexpr const char* kRestablecerDailyTasks =
    "UPDATE DailyTask SET progresoActual = 0, reclamado = 0, fechaReclamado = null;";
constexpr const char* kFechaReclamado =
    "SELECT fechaReclamado FROM DailyTask WHERE fechaReclamado IS NOT NULL GROUP BY "
    "fechaReclamado;";
constexpr const char* kMultiplicadorTotal =
    "SELECT sum(multiplicador) FROM ObjetoDesbloqueable WHERE desbloqueado = 1";
constexpr const char* kObjetosByIdGato =
    "SELECT * FROM ObjetoDesbloqueable WHERE idGato = @idGato;";
constexpr const char* kPosiblesObjetos =
    "SELECT * FROM ObjetoDesbloqueable WHERE idGato <= @idGato AND disponibleParaMejorar = "
    "@disponibleParaMejorar;";
constexpr const char* kObjetoSumarProgreso =
    "UPDATE ObjetoDesbloqueable SET progresoActual = progresoActual + 1 WHERE idObjeto = "
    "@idObjeto;";
constexpr const char* kObjetoDesbloquear =
    "UPDATE ObjetoDesbloqueable SET desbloqueado = 1 WHERE idObjeto = @idObjeto;";
constexpr const char* kObjetoDisponible =
    "UPDATE ObjetoDesbloqueable SET disponibleParaMejorar = @disponibleParaMejorar WHERE idObjeto "
    "= @idObjeto;";
constexpr const char* kUpgrades = "SELECT * FROM Upgrade;";
constexpr const char* kUpgradeById = "SELECT * FROM Upgrade WHERE idObjeto = @idObjeto;";
constexpr const char* kActualizarUpgrade =
    "UPDATE UPGRADE SET progresoActual = progresoActual + 1, desbloqueado = 1  where idObjeto = "
    "@idObjeto;";
constexpr const char* kUpgradeNoDisponible =
    "UPDATE UPGRADE SET disponibleMejora = 0  where idObjeto = @idObjeto;";
constexpr const char* kPorcentajeReduccion =
    "SELECT (progresoActual * 0.1) as porcentaje FROM Upgrade WHERE desbloqueado = 1 AND "
    "idObjeto = 1;";
constexpr const char* kObjetosEsteticos =
    "SELECT * FROM ObjetoEstetico WHERE categoria = 'casa' OR categoria = 'castillo' OR "
    "categoria = 'fondo';";
constexpr const char* kObjetosEsteticosCategoria =
    "SELECT * FROM ObjetoEstetico WHERE categoria = @categoria;";
constexpr const char* kDesbloquearEstetico =
    "UPDATE ObjetoEstetico SET desbloqueado = 1  WHERE nombre = @nombre;";
constexpr const char* kPiezasPuzzle =
    "SELECT nombre, desbloqueado FROM ObjetoEstetico WHERE categoria = 'puzzle';";
constexpr const char* kPiezasPuzzleBloqueadas =
    "SELECT nombre, desbloqueado FROM ObjetoEstetico WHERE categoria = 'puzzle' AND desbloqueado "
    "= 0;";
constexpr const char* kEspaciosJuego = "SELECT\t* from EspacioJuego;";
constexpr const char* kInsertarEspacioJuego =
    "INSERT OR replace INTO EspacioJuego (posicion,idGato, numeroCasa, "
    "ColorFondoCasa,ColorCama,numeroCastillo) VALUES (@posicion, @idGato, @numeroCasa, "
    "@ColorFondoCasa,@ColorCama,@numeroCastillo);";
constexpr const char* kGuardarEspacioJuego =
    "UPDATE EspacioJuego SET idGato = @idGato WHERE posicion = @posicion";
constexpr const char* kJuegoMerge = "SELECT\tposicion,idGato from EspacioJuego WHERE idGato >= 0;";

// The language columns of NombreGato and their statements ("SELECT " + column + " FROM
// NombreGato;"). The column name is only ever taken from this table, never from the caller.
struct ColumnaIdioma {
    std::string_view columna;
    const char* sql;
};
constexpr ColumnaIdioma kColumnasIdioma[] = {
    {"Ingles", "SELECT Ingles FROM NombreGato;"},
    {"Espanol", "SELECT Espanol FROM NombreGato;"},
    {"Portugues", "SELECT Portugues FROM NombreGato;"},
    {"Arabe", "SELECT Arabe FROM NombreGato;"},
    {"Japones", "SELECT Japones FROM NombreGato;"},
    {"Ruso", "SELECT Ruso FROM NombreGato;"},
};

// --- error messages ---
constexpr const char* kErrorTabla = "Error al insertar una tabla nueva en la base de datos";
constexpr const char* kErrorDatosTabla = "Error al insertar los datos de la tabla ";
constexpr const char* kErrorActualizarProceso = "Error al actualizar un proceso de base de datos";
constexpr const char* kErrorVerificarProceso =
    "Error al obtener el estatus de un proceso de base de datos";

// Colour texts written into new slots.
constexpr const char* kColorFondoCasaInicial = "RGBA(0.816, 0.992, 0.945, 1.000)";
constexpr const char* kColorCamaInicial = "RGBA(0.796, 0.969, 1.000, 1.000)";
constexpr int kEspaciosIniciales = 8;

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// The trace that follows the message on an error line: the error's type and text, the
// operation, then the frames where the error was raised (or, for errors that carry none, where
// it was caught).
std::string TraceOf(const std::exception* error, const char* operation) {
    std::string out = error ? Demangle(typeid(*error).name()) + ": " + error->what()
                            : std::string("unknown error");
    out += "\n  at qm::DatabaseManager::";
    out += operation;
    const auto* db = dynamic_cast<const DatabaseError*>(error);
    const std::string frames = db ? db->stackTrace() : DatabaseError::CaptureStack(2);
    if (!frames.empty()) out += "\n" + frames;
    return out;
}

// Writes the packaged initial copy to `path` so that a crash mid-copy never leaves a torn
// file at the live path: temporary file, flush to disk, rename.
void WriteInitialCopy(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw DatabaseError("cannot create " + temp + ": " + std::strerror(errno), SQLITE_CANTOPEN);
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = ok ? errno : savedErrno;
        std::error_code ec;
        fs::remove(temp, ec);
        throw DatabaseError("cannot write " + path + ": " + std::strerror(err), SQLITE_CANTOPEN);
    }
}

int ToInt(std::string_view text, std::string_view what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(std::string(what) + " is not an integer: \"" +
                                    std::string(text) + "\"");
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instance, connection and error plumbing

DatabaseManager& DatabaseManager::Instance() {
    static DatabaseManager instance;
    return instance;
}

DatabaseManager::DatabaseManager() = default;

DatabaseManager::~DatabaseManager() {
    Desconectar();
}

void DatabaseManager::SetDataFolder(std::string folder) {
    Desconectar();
    bloqueado = false;
    dataFolder = std::move(folder);
    dbPath.clear();
    resolvedFolder.clear();
}

std::string DatabaseManager::CurrentFolder() const {
    if (!dataFolder.empty()) return dataFolder;
    Engine* engine = Engine::Current();
    return engine ? engine->app().dataDir() : std::string();
}

void DatabaseManager::ResolvePath() {
    Engine* engine = Engine::Current();
    const std::string folder = CurrentFolder();
    if (folder.empty())
        throw DatabaseError("no data folder for " + dbName + " (no engine and none set)",
                            SQLITE_CANTOPEN);
#ifdef __ANDROID__
    Log::Info("Creando conexión para Android");
#else
    Log::Info("Creando el url de la base de datos");
#endif
    const std::string path = folder + "/" + dbName;
    // The packaged copy is read in full before anything else happens, and only ever written
    // where no live file exists yet: the player's progress is never overwritten.
    if (engine) {
        const auto packaged = engine->app().ReadPackagedFile(dbName);
        std::error_code ec;
        if (packaged && !fs::exists(path, ec)) WriteInitialCopy(path, *packaged);
    }
    dbPath = path;
    resolvedFolder = folder;
#ifdef __ANDROID__
    Log::Info("dbPath para Android: " + dbPath);
#else
    Log::Info("dbPath: " + dbPath);
#endif
}

void DatabaseManager::CrearConexion() {
    if (InUnit() && connection) return;  // the open Transaction's connection
    if (bloqueado)
        throw DatabaseError("the saved game is damaged or cannot be written; it is not opened",
                            SQLITE_CANTOPEN);
    // Resolved once per data folder: a run keeps its path, while a new engine on another
    // folder (a test, a tool) gets the file of that folder rather than the previous one.
    if (dbPath.empty() || resolvedFolder != CurrentFolder()) {
        Desconectar();
        ResolvePath();
    }
    CerrarConexion();
    // The connection of the previous operation is reused unless the file was replaced or
    // rewritten behind its back: then it starts afresh.
    if (connection && StampOfFile() != fileStamp) {
        // Nothing of this connection's log is written into a file it no longer knows.
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Desconectar();
    }
    operationOpen = true;
    if (connection) return;
    const int rc =
        sqlite3_open_v2(dbPath.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        SqliteClock::VfsName());
    if (rc != SQLITE_OK) Fail(rc);
    // A commit is written to the write-ahead log without waiting for the disk: a killed app
    // loses no committed write and the file stays whole; only a power cut can lose the last
    // commits, never the file. A file system without shared memory keeps the rollback journal.
    sqlite3_exec(connection, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

void DatabaseManager::CerrarConexion() {
    // The connection and its prepared statements stay for the next operation; what one
    // operation leaves behind (a half-read result, a transaction) never reaches the next.
    if (command) {
        sqlite3_reset(command);
        sqlite3_clear_bindings(command);
        command = nullptr;
    }
    reader = false;
    if (InUnit()) return;  // the open Transaction goes on with the next operation
    if (transaction) RollbackQuietly();
    transaction = false;
    if (operationOpen && connection) fileStamp = StampOfFile();
    operationOpen = false;
}

DatabaseManager::FileStamp DatabaseManager::StampOfFile() const {
    struct stat info {};
    if (dbPath.empty() || ::stat(dbPath.c_str(), &info) != 0) return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
            static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void DatabaseManager::Desconectar() {
    CerrarConexion();
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    statements.clear();
    if (connection) {
        sqlite3_close_v2(connection);
        connection = nullptr;
    }
}

void DatabaseManager::Fail(int rc) {
    std::string message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    throw DatabaseError(message, rc);
}

template <class F>
auto DatabaseManager::Guarded(const char* operation, std::string_view message, F&& body)
    -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& error) {
        Log::Error(std::string(message) + "\n\r" + TraceOf(&error, operation));
        RollbackQuietly();
        Desconectar();
        throw;
    } catch (...) {
        Log::Error(std::string(message) + "\n\r" + TraceOf(nullptr, operation));
        RollbackQuietly();
        Desconectar();
        throw;
    }
}

void DatabaseManager::Run(const char* operation, std::string_view message, const char* sql,
                          std::initializer_list<Param> params) {
    Guarded(operation, message, [&] {
        CrearConexion();
        Prepare(sql);
        Bind(params);
        Execute();
        CerrarConexion();
    });
}

template <class F>
auto DatabaseManager::Query(const char* operation, std::string_view message, const char* sql,
                            std::initializer_list<Param> params, F&& read) -> decltype(read()) {
    return Guarded(operation, message, [&] {
        CrearConexion();
        Prepare(sql);
        Bind(params);
        auto result = read();
        CerrarConexion();
        return result;
    });
}

template <class T>
T DatabaseManager::Scalar(const char* operation, std::string_view message, const char* sql,
                          std::initializer_list<Param> params, int column) {
    return Query(operation, message, sql, params, [&] {
        T value{};
        while (Read()) {
            if constexpr (std::is_same_v<T, bool>)
                value = ColumnBool(column);
            else if constexpr (std::is_same_v<T, int>)
                value = ColumnInt(column);
            else {
                static_assert(std::is_same_v<T, double>);
                value = ColumnDouble(column);
            }
        }
        return value;
    });
}

template <class List, class F>
void DatabaseManager::RunEach(const char* operation, std::string_view message, const char* sql,
                              const List& entries, F&& bind) {
    Guarded(operation, message, [&] {
        CrearConexion();
        BeginTransaction();
        Prepare(sql);
        for (const auto& entry : entries) {
            bind(entry);
            Execute();
        }
        Commit();
        CerrarConexion();
    });
}

void DatabaseManager::Prepare(std::string_view sql) {
    if (!connection || !operationOpen) throw DatabaseError("no open connection", SQLITE_MISUSE);
    if (command) {
        sqlite3_reset(command);
        sqlite3_clear_bindings(command);
        command = nullptr;
    }
    reader = false;
    // Each fixed statement is compiled once per connection and reused.
    std::string key(sql);
    if (auto it = statements.find(key); it != statements.end()) {
        command = it->second;
        return;
    }
    sqlite3_stmt* made = nullptr;
    const int rc =
        sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &made, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    statements.emplace(std::move(key), made);
    command = made;
}

namespace {
int ParameterIndex(sqlite3_stmt* command, const char* name) {
    const int index = sqlite3_bind_parameter_index(command, name);
    if (index == 0)
        throw DatabaseError(std::string("the statement has no parameter ") + name, SQLITE_RANGE);
    return index;
}
}  // namespace

void DatabaseManager::Bind(const char* name, int value) {
    const int rc = sqlite3_bind_int(command, ParameterIndex(command, name), value);
    if (rc != SQLITE_OK) Fail(rc);
}

void DatabaseManager::Bind(const char* name, double value) {
    const int rc = sqlite3_bind_double(command, ParameterIndex(command, name), value);
    if (rc != SQLITE_OK) Fail(rc);
}

void DatabaseManager::Bind(const char* name, std::string_view value) {
    // An empty view may have no data pointer, which SQLite would bind as NULL: keep it text.
    const int rc =
        sqlite3_bind_text(command, ParameterIndex(command, name), value.data() ? value.data() : "",
                          static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
}

void DatabaseManager::BindNull(const char* name) {
    const int rc = sqlite3_bind_null(command, ParameterIndex(command, name));
    if (rc != SQLITE_OK) Fail(rc);
}

void DatabaseManager::Bind(std::initializer_list<Param> params) {
    for (const Param& param : params)
        std::visit([&](auto value) { Bind(param.name, value); }, param.value);
}

bool DatabaseManager::Read() {
    const int rc = sqlite3_step(command);
    if (rc == SQLITE_ROW) {
        reader = true;
        return true;
    }
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

namespace {
// The kill test's fault injection: with QM_KILL_AFTER_WRITES=N in the environment the process
// kills itself (SIGKILL, as a phone killing the app) right after its Nth statement that
// writes, committed or not, so a test can stop it inside any change, not only between frames.
// Unset, nothing is counted.
void AfterWrite() {
    static const long long limit = [] {
        const char* text = std::getenv("QM_KILL_AFTER_WRITES");
        return text ? std::atoll(text) : 0LL;
    }();
    static long long writes = 0;
    if (limit > 0 && ++writes >= limit) ::kill(::getpid(), SIGKILL);
}
}  // namespace

void DatabaseManager::Execute() {
    int rc;
    while ((rc = sqlite3_step(command)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc);
    const bool writes = !sqlite3_stmt_readonly(command);
    sqlite3_reset(command);
    if (writes) AfterWrite();
}

void DatabaseManager::BeginTransaction() {
    if (InUnit()) return;  // joins the open Transaction
    const int rc = sqlite3_exec(connection, "BEGIN;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    transaction = true;
}

void DatabaseManager::Commit() {
    if (reader) {
        sqlite3_reset(command);
        reader = false;
    }
    if (InUnit()) return;  // the open Transaction commits at its end
    const int rc = sqlite3_exec(connection, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    transaction = false;
}

void DatabaseManager::RollbackQuietly() {
    if (!transaction || !connection) return;
    transaction = false;
    // A failure inside a Transaction undoes all of it: the change is wholly before.
    if (unitDepth > 0) {
        unitFailed = true;
        afterCommit.clear();
    }
    if (reader) {
        sqlite3_reset(command);
        reader = false;
    }
    // SQLite may already have rolled back on its own (a failed COMMIT, an I/O error).
    if (!sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK;", nullptr, nullptr, nullptr);
}

int DatabaseManager::ColumnInt(int index) const {
    return sqlite3_column_int(command, index);
}

double DatabaseManager::ColumnDouble(int index) const {
    return sqlite3_column_double(command, index);
}

std::string DatabaseManager::ColumnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(command, index));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(command, index)));
}

bool DatabaseManager::ColumnIsNull(int index) const {
    return sqlite3_column_type(command, index) == SQLITE_NULL;
}

DatabaseManager::Transaction::Transaction(DatabaseManager& db) : db_(db) {
    db_.OpenUnit();
}

DatabaseManager::Transaction::~Transaction() {
    if (!open_) return;
    open_ = false;
    try {
        db_.CloseUnit(false);
    } catch (...) {
        // A rollback that fails leaves SQLite to roll back the journal on the next open.
    }
}

void DatabaseManager::Transaction::Commit() {
    if (!open_) throw DatabaseError("the transaction was already committed", SQLITE_MISUSE);
    open_ = false;
    db_.CloseUnit(true);
}

void DatabaseManager::OpenUnit() {
    if (unitDepth == 0) {
        Guarded("Transaction", "Error al iniciar una transacción", [&] {
            CrearConexion();
            BeginTransaction();
        });
        unitFailed = false;
    }
    ++unitDepth;
}

void DatabaseManager::CloseUnit(bool commit) {
    if (unitDepth > 1) {
        --unitDepth;
        // An inner part given up (an exception on its way out) gives the whole change up.
        if (!commit && !unitFailed) {
            RollbackQuietly();
            CerrarConexion();
        }
        return;
    }
    const bool failed = unitFailed;
    unitDepth = 0;
    unitFailed = false;
    std::vector<std::pair<const void*, std::function<void()>>> actions;
    actions.swap(afterCommit);
    if (failed) {
        if (commit)
            throw DatabaseError("the transaction was rolled back by an earlier failure",
                                SQLITE_ABORT);
        return;
    }
    if (!commit) {
        RollbackQuietly();
        CerrarConexion();
        return;
    }
    Guarded("Transaction", "Error al confirmar una transacción", [&] {
        Commit();
        CerrarConexion();
    });
    for (auto& [key, action] : actions) action();
}

void DatabaseManager::AfterCommit(const void* key, std::function<void()> action) {
    if (unitDepth == 0) {
        action();
        return;
    }
    if (unitFailed) return;
    for (auto& [k, a] : afterCommit) {
        if (k == key) {
            a = std::move(action);
            return;
        }
    }
    afterCommit.emplace_back(key, std::move(action));
}

DateTime DatabaseManager::UtcNow() const {
    Engine* engine = Engine::Current();
    if (!engine) throw DatabaseError("no engine clock to read the current date", SQLITE_MISUSE);
    return engine->clock().UtcNow();
}

// ---------------------------------------------------------------------------------------------
// Start-up: tables, seed rows, process marks

namespace {

// Whether new files can be made in `folder` (tried, not guessed from permission bits).
std::string ProbarEscritura(const fs::path& folder) {
    const fs::path probe = folder / ".quillmoor-write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool ok = ::write(fd, "q", 1) == 1;
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return ok ? std::string() : std::strerror(err);
}

// The problem PRAGMA quick_check or the balances show in an open database; empty when none.
std::string ProblemaDeBaseDatos(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string problema;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string linea = text ? text : "";
            if (linea != "ok" && problema.empty()) problema = linea;
        }
        if (rc != SQLITE_DONE && problema.empty()) problema = sqlite3_errmsg(db);
    } else {
        problema = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    if (!problema.empty()) return problema;

    // A balance that is not a number would read as 0 and be saved back as 0.
    const char* kBalances =
        "SELECT idMoneda, typeof(cantidadMoneda) FROM MonedasJugador WHERE "
        "typeof(cantidadMoneda) NOT IN ('real', 'integer');";
    if (sqlite3_prepare_v2(db, kBalances, -1, &st, nullptr) != SQLITE_OK) {
        // No MonedasJugador table yet: a file from before the first seeding.
        sqlite3_finalize(st);
        return {};
    }
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        problema = std::string("the balance of ") + (id ? id : "?") + " is not a number (" +
                   (tipo ? tipo : "?") + ")";
    }
    sqlite3_finalize(st);
    return problema;
}

bool MismosBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb));
}

// A copy of the damaged file beside it, named with the time, never over an older copy. A
// start that finds the same damage again points at the copy it made before.
std::string CopiarAparte(const fs::path& file, const DateTime& now) {
    const std::string prefijo = file.stem().string() + "-damaged-";
    std::error_code ec;
    for (const auto& entrada : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string nombre = entrada.path().filename().string();
        if (nombre.rfind(prefijo, 0) == 0 && entrada.path().extension() == file.extension() &&
            MismosBytes(entrada.path(), file))
            return entrada.path().string();
    }
    const std::string stem = prefijo + now.Format("yyyyMMdd-HHmmss");
    for (int n = 1; n < 100; ++n) {
        fs::path copy = file.parent_path() /
                        (stem + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
        std::error_code ec;
        if (fs::exists(copy, ec)) continue;
        if (!fs::copy_file(file, copy, ec)) return {};
        // A journal or write-ahead log beside it belongs to the same state of the file.
        for (const char* extra : {"-journal", "-wal"}) {
            const fs::path beside = file.string() + extra;
            if (fs::exists(beside, ec)) fs::copy_file(beside, copy.string() + extra, ec);
        }
        return copy.string();
    }
    return {};
}

}  // namespace

RevisionGuardado DatabaseManager::RevisarGuardado() {
    Desconectar();  // the look uses a connection of its own
    RevisionGuardado r;
    const std::string folder = CurrentFolder();
    if (folder.empty()) return r;  // nowhere to look: operations will say so
    std::error_code ec;
    r.ruta = folder;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        r.motivo = "it is a file, not a folder";
    } else if (!fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        r.motivo = ec ? ec.message() : "it cannot be made";
    } else if (std::string error = ProbarEscritura(folder); !error.empty()) {
        r.estado = RevisionGuardado::Estado::CarpetaNoEscribible;
        r.motivo = error;
    }
    const fs::path file = fs::path(folder) / dbName;
    if (r.bien() && fs::exists(fs::symlink_status(file, ec))) {
        r.ruta = file.string();
        if (!fs::is_regular_file(file, ec)) {
            r.estado = RevisionGuardado::Estado::Danado;
            r.motivo = "it is not a file";
        } else {
            sqlite3* db = nullptr;
            // Opening may roll back a transaction a kill interrupted: that is SQLite bringing
            // back the last committed state, not a write of ours.
            int rc =
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, SqliteClock::VfsName());
            r.motivo = rc == SQLITE_OK ? ProblemaDeBaseDatos(db)
                                       : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close_v2(db);
            if (!r.motivo.empty()) {
                r.estado = RevisionGuardado::Estado::Danado;
                Engine* engine = Engine::Current();
                r.copia =
                    CopiarAparte(file, engine ? engine->clock().UtcNow() : SystemClock().UtcNow());
            }
        }
    }
    bloqueado = !r.bien();
    return r;
}

std::vector<std::string_view> DatabaseManager::SentenciasTablas() {
    return {std::begin(kCreateTables), std::end(kCreateTables)};
}

void DatabaseManager::InsertarTodasTablasJuego() {
    for (const char* sql : kCreateTables) Run(__func__, kErrorTabla, sql);
    ActualizarProcesosBaseDatos(kInsertTablas, 1);
}

void DatabaseManager::InsertarDatosIniciales() {
    if (VerificarEstatusProcesoBaseDatos(kInsertDatos)) return;
    // One connection and one transaction for every seed row and the mark: either the file gets
    // all of them or none, so a first run that is cut short simply seeds again next time.
    const std::string firstTable = std::string(kErrorDatosTabla) + "BitacoraLogro";
    Guarded(__func__, firstTable, [&] {
        CrearConexion();
        BeginTransaction();
    });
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
        MarcarProceso(kInsertDatos, 1);
        Commit();
        CerrarConexion();
    });
}

template <class F>
void DatabaseManager::SeedTable(const char* operation, std::string_view table, F&& body) {
    Guarded(operation, std::string(kErrorDatosTabla) + std::string(table), [&] {
        const bool own = !transaction;
        if (own) {
            CrearConexion();
            BeginTransaction();
        }
        body();
        if (own) {
            Commit();
            CerrarConexion();
        }
    });
}

void DatabaseManager::InsertarDatosBitacoraLogro() {
    SeedTable(__func__, "BitacoraLogro", [&] {
        Prepare(kInsertBitacoraLogro);
        for (std::string_view id : DatosIniciales::Bitacoras()) {
            Bind("@idBitacoraLogro", id);
            Bind("@cantidad", 0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosDailyTask() {
    SeedTable(__func__, "DailyTask", [&] {
        Prepare(kInsertDailyTask);
        for (const auto& task : DatosIniciales::DailyTasks()) {
            Bind("@idDailyTask", task.idDailyTask);
            Bind("@tituloDailyTask", task.titulo);
            Bind("@descripcionDailyTask", task.descripcion);
            Bind("@progresoActual", 0);
            Bind("@progresoMaximo", task.progresoMaximo);
            Bind("@reclamado", 0);
            Bind("@recompenzaDCC", task.recompenzaDCC);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosEspacioJuego() {
    SeedTable(__func__, "EspacioJuego", [&] {
        Prepare(kInsertEspacioJuego);
        for (int posicion = 0; posicion < kEspaciosIniciales; ++posicion) {
            Bind("@posicion", posicion);
            Bind("@idGato", -1);
            Bind("@numeroCasa", 0);
            Bind("@ColorFondoCasa", std::string_view(kColorFondoCasaInicial));
            Bind("@ColorCama", std::string_view(kColorCamaInicial));
            // The last four slots start with castle ornament 0.
            Bind("@numeroCastillo", posicion < 4 ? -1 : 0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosLogro() {
    SeedTable(__func__, "Logro", [&] {
        Prepare(kInsertLogro);
        for (const auto& familia : DatosIniciales::FamiliasLogro()) {
            for (size_t i = 0; i < familia.progresoTotal.size(); ++i) {
                Bind("@idLogro", familia.primerId + static_cast<int>(i));
                Bind("@descripcionLogro", familia.descripcion);
                Bind("@progresoActual", 0);
                Bind("@progresoTotal", familia.progresoTotal[i]);
                Bind("@idBitacoraLogro", familia.idBitacoraLogro);
                Bind("@completado", 0);
                Bind("@reclamado", 0);
                Bind("@recompenzaDCC", familia.recompenzaDCC[i]);
                Bind("@tituloLogro", std::string_view());
                Execute();
            }
        }
    });
}

void DatabaseManager::InsertarDatosMonedasJugador() {
    SeedTable(__func__, "MonedasJugador", [&] {
        Prepare(kInsertMonedasJugador);
        for (std::string_view id : DatosIniciales::Monedas()) {
            Bind("@idMoneda", id);
            Bind("@cantidadMoneda", 0.0);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosNombreGato() {
    SeedTable(__func__, "NombreGato", [&] {
        Prepare(kInsertNombreGato);
        int idGato = 0;
        for (const auto& nombre : DatosIniciales::NombresGatos()) {
            Bind("@idGato", idGato++);
            Bind("@Ingles", nombre.ingles);
            Bind("@Espanol", nombre.espanol);
            Bind("@Portugues", nombre.portugues);
            Bind("@Arabe", nombre.arabe);
            Bind("@Japones", nombre.japones);
            Bind("@Ruso", nombre.ruso);
            Execute();
        }
    });
}

void DatabaseManager::InsertarDatosObjetoDesbloqueable() {
    SeedTable(__func__, "ObjetoDesbloqueable", [&] {
        Prepare(kInsertObjetoDesbloqueable);
        for (int gato = 0; gato < DatosIniciales::kCantidadGatos; ++gato) {
            for (int k = 1; k <= 3; ++k) {
                Bind("@idObjeto", 3 * gato + k);
                Bind("@nombreObjeto", "item_" + std::to_string(k));
                Bind("@idGato", gato);
                Bind("@progresoActual", 0);
                Bind("@progresoMaximo", 4);
                Bind("@multiplicador", 0.2);
                Bind("@desbloqueado", 0);
                Bind("@disponibleParaMejorar", 1);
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
        Prepare(kInsertObjetoEstetico);
        int id = 0;
        for (const Bloque& bloque : kBloques) {
            for (int n = 0; n < bloque.cantidad; ++n) {
                Bind("@idObjetoEstetico", id++);
                Bind("@nombre", std::string(bloque.categoria) + "_" + std::to_string(n));
                Bind("@desbloqueado", bloque.desbloqueado ? 1 : 0);
                Bind("@categoria", std::string_view(bloque.categoria));
                Execute();
            }
        }
    });
}

void DatabaseManager::InsertarDatosUpgrade() {
    SeedTable(__func__, "Upgrade", [&] {
        Prepare(kInsertUpgrade);
        for (int id = 0; id < 3; ++id) {
            Bind("@idObjeto", id);
            Bind("@progresoActual", 0);
            Bind("@maximo", 5);
            Bind("@desbloqueado", 0);
            Bind("@disponibleMejora", 1);
            Execute();
        }
    });
}

void DatabaseManager::MarcarProceso(const std::string& idProceso, int procesado) {
    Prepare(kActualizarProceso);
    Bind("@idProceso", idProceso);
    Bind("@procesado", procesado);
    Execute();
}

void DatabaseManager::ActualizarProcesosBaseDatos(const std::string& idProceso, int procesado) {
    Guarded(__func__, kErrorActualizarProceso, [&] {
        CrearConexion();
        MarcarProceso(idProceso, procesado);
        CerrarConexion();
    });
}

bool DatabaseManager::VerificarEstatusProcesoBaseDatos(const std::string& idProceso) {
    return Scalar<bool>(__func__, kErrorVerificarProceso, kVerificarProceso,
                        {{"@idProceso", idProceso}});
}

// ---------------------------------------------------------------------------------------------
// Currencies

double DatabaseManager::ObtenerMonedasJugadorById(const std::string& idMoneda) {
    return Query(__func__, "Error al obtener las monedas jugador por ID", kObtenerMonedas,
                 {{"@idMoneda", idMoneda}}, [&] {
                     double value = 0;
                     while (Read()) {
                         const int type = sqlite3_column_type(command, 0);
                         if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
                             throw DatabaseError("the balance of " + idMoneda +
                                                     " is not a number: \"" + ColumnText(0) + "\"",
                                                 SQLITE_MISMATCH);
                         value = ColumnDouble(0);
                     }
                     return value;
                 });
}

void DatabaseManager::AsegurarMonedasJugador() {
    for (std::string_view id : DatosIniciales::Monedas()) {
        const bool creada = Guarded(__func__, "Error al crear una moneda que faltaba", [&] {
            CrearConexion();
            Prepare(kAsegurarMoneda);
            Bind("@idMoneda", id);
            Execute();
            const bool nueva = sqlite3_changes(connection) > 0;
            CerrarConexion();
            return nueva;
        });
        if (creada)
            Log::Warning("Faltaba la fila de la moneda " + std::string(id) +
                         " en MonedasJugador; se creó con 0");
    }
}

void DatabaseManager::ActualizarMonedasJugadorById(const std::string& idMoneda,
                                                   double cantidadMoneda) {
    Run(__func__, "Error al actualizar las monedas jugador por ID", kActualizarMonedas,
        {{"@cantidadMoneda", cantidadMoneda}, {"@idMoneda", idMoneda}});
}

// ---------------------------------------------------------------------------------------------
// Shop prices and earnings

bool DatabaseManager::IsTablaCostoGatoVacia() {
    return Scalar<int>(__func__, "Error al obtener el row count de la tabla costo gato",
                       kContarCostoGato, {}) == 0;
}

std::map<int, double> DatabaseManager::ObtenerTodosCostoGato() {
    return Query(__func__, "Error al obtener todos los costos gatos", kTodosCostoGato, {}, [&] {
        std::map<int, double> costos;
        while (Read()) costos[ColumnInt(0)] = ColumnDouble(1);
        return costos;
    });
}

double DatabaseManager::ObtenerCostoGatoById(int idGato) {
    return Scalar<double>(__func__, "Error al obtener costo gato by id", kCostoGatoById,
                          {{"@idGato", idGato}});
}

void DatabaseManager::AgregarCostosGatos(const std::map<int, double>& costosGatos) {
    RunEach(__func__, "Error al agregar los costos de los gatos", kAgregarCostoGato, costosGatos,
            [&](const auto& par) {
                Bind({{"@idGato", par.first}, {"@costoGato", par.second}});
            });
}

void DatabaseManager::ActualizarCostoGato(int idGato, double costoGato) {
    Run(__func__, "Error al actualizar costo gato por ID", kActualizarCostoGato,
        {{"@costoGato", costoGato}, {"@idGato", idGato}});
}

bool DatabaseManager::IsTablaGananciaGatoVacia() {
    return Scalar<int>(__func__, "Error al obtener el row count de la tabla ganancia gato",
                       kContarGananciaGato, {}) == 0;
}

double DatabaseManager::ObtenerGananciaGatoById(int idGato) {
    return Scalar<double>(__func__, "Error al obtener la ganancia gato por id", kGananciaGatoById,
                          {{"@idGato", idGato}});
}

void DatabaseManager::AgregarGananciasGatos(const std::map<int, double>& gananciasGatos) {
    RunEach(__func__, "Error al agregar las ganancias de los gatos", kAgregarGananciaGato,
            gananciasGatos, [&](const auto& par) {
                Bind({{"@idGato", par.first}, {"@gananciaGato", par.second}});
            });
}

// ---------------------------------------------------------------------------------------------
// Counters and achievements

void DatabaseManager::SumarUnoBitacoraLogroPorId(const std::string& idBitacoraLogro) {
    Guarded(__func__, "Error al actualizar la bitacora logro por id", [&] {
        CrearConexion();
        BeginTransaction();
        Prepare(kSumarUnoBitacora);
        Bind("@idBitacoraLogro", idBitacoraLogro);
        Execute();
        ActualizarLogroFromBitacoraLogro();
        Commit();
        CerrarConexion();
    });
}

void DatabaseManager::ActualizarLogroFromBitacoraLogro() {
    Prepare(kLogroFromBitacora);
    Execute();
}

int DatabaseManager::ObtenerIdGatoMaximo() {
    return Scalar<int>(__func__, "Error al obtener el id del gato Maxinmo", kIdGatoMaximo, {}, 1);
}

void DatabaseManager::ActualizarGatoMaximo(int numGatoMaximo) {
    Run(__func__, "Error al actualizar Gato maximo", kActualizarGatoMaximo,
        {{"@numGatoMaximo", numGatoMaximo}});
}

std::vector<Logro> DatabaseManager::ObtenerLogrosActuales() {
    return Query(__func__, "Error al obtener los logros actuales", kLogrosActuales, {}, [&] {
        Log::Info("Obteniendo logros actuales");
        std::vector<Logro> logros;
        while (Read()) {
            // Column 4 (the achievement's own counter id) and 9 (the row number) are not
            // needed: the joined counter (10, 11) carries the same id.
            logros.emplace_back(ColumnInt(0), ColumnText(1), ColumnInt(2), ColumnInt(3),
                                BitacoraLogro(ColumnText(10), ColumnInt(11)), ColumnBool(5),
                                ColumnBool(6), ColumnInt(7), ColumnText(8));
            Log::Info("Logro " + std::to_string(logros.back().idLogro));
        }
        Log::Info("logrosActuales Count: " + std::to_string(logros.size()));
        return logros;
    });
}

void DatabaseManager::ActualizarLogroCompletado(int idLogro) {
    Run(__func__, "Error al actualizar el logro como completado", kLogroCompletado,
        {{"@idLogro", idLogro}});
}

void DatabaseManager::ActualizarLogroReclamado(int idLogro) {
    Run(__func__, "Error al actualizar el logro como reclamado", kLogroReclamado,
        {{"@idLogro", idLogro}});
}

// ---------------------------------------------------------------------------------------------
// Daily tasks

namespace {
// A claim date as SQLite's date() writes it (UTC, year-month-day).
DateTime ParseClaimDate(const std::string& text) {
    auto date = DateTime::ParseExact(text, "yyyy-MM-dd", DateTimeKind::Utc);
    if (!date)
        throw DatabaseError("fechaReclamado is not a date: \"" + text + "\"", SQLITE_MISMATCH);
    return *date;
}
}  // namespace

std::vector<DailyTask> DatabaseManager::ObtenerTodosDailyTask() {
    return Query(__func__, "Error al obtener todos los daily tasks", kTodosDailyTask, {}, [&] {
        std::vector<DailyTask> tasks;
        while (Read()) {
            const DateTime fecha =
                ColumnIsNull(6) ? DateTime::MinValue() : ParseClaimDate(ColumnText(6));
            tasks.emplace_back(ColumnInt(0), ColumnText(1), ColumnText(2), ColumnInt(3),
                               ColumnInt(4), ColumnBool(5), fecha, ColumnInt(7));
        }
        return tasks;
    });
}

void DatabaseManager::SumarUnoDailyTaskById(int idDailyTask) {
    Run(__func__, "Error al actualizar el progreso del daily task", kSumarUnoDailyTask,
        {{"@idDailyTask", idDailyTask}});
}

void DatabaseManager::ReclamarDailyTask(int idDailyTask) {
    Run(__func__, "Error al reclamar el daily task", kReclamarDailyTask,
        {{"@idDailyTask", idDailyTask}});
}

void DatabaseManager::RestablecerDailyTasks() {
    Run(__func__, "Error al reclamar el daily task", kRestablecerDailyTasks);
}

DateTime DatabaseManager::ObtenerFechaReclamadoDailyTask() {
    return Query(__func__, "Error al obtener la fecha reclamado de los daily tasks",
                 kFechaReclamado, {}, [&] {
                     DateTime fecha = UtcNow();
                     // Groups come in date order, so the last one is the latest claim.
                     while (Read()) fecha = ParseClaimDate(ColumnText(0));
                     return fecha;
                 });
}

// ---------------------------------------------------------------------------------------------
// Cat items

ObjetoDesbloqueable DatabaseManager::ReadObjetoDesbloqueable() const {
    return ObjetoDesbloqueable(ColumnInt(0), ColumnText(1), ColumnInt(2), ColumnInt(3),
                               ColumnInt(4), ColumnDouble(5), ColumnBool(6), ColumnBool(7));
}

std::vector<ObjetoDesbloqueable> DatabaseManager::ReadObjetosDesbloqueables() {
    std::vector<ObjetoDesbloqueable> objetos;
    while (Read()) objetos.push_back(ReadObjetoDesbloqueable());
    return objetos;
}

double DatabaseManager::ObtenerMultiplicadorTotalGCC() {
    // sum() of no rows is NULL (nothing unlocked yet), which reads as 0.
    return Scalar<double>(
        __func__, "Error al obtener el multiplicador total gcc de la tabla objeto desbloqueable",
        kMultiplicadorTotal, {});
}

std::vector<ObjetoDesbloqueable> DatabaseManager::ObtenerObjetosByIdGato(int idGato) {
    return Query(
        __func__,
        "Error al obtener los objectos desbloqueables por IdGato Maximo y disponibole para mejora",
        kObjetosByIdGato, {{"@idGato", idGato}}, [&] { return ReadObjetosDesbloqueables(); });
}

std::vector<ObjetoDesbloqueable> DatabaseManager::ObtenerPosiblesObjetosByIdGatoMaximo(
    int idGatoMax) {
    return Query(
        __func__,
        "Error al obtener los objectos desbloqueables por IdGato Maximo y disponibole para mejora",
        kPosiblesObjetos, {{"@idGato", idGatoMax}, {"@disponibleParaMejorar", 1}},
        [&] { return ReadObjetosDesbloqueables(); });
}

void DatabaseManager::ActualizarObjetoDesbloqueableSumarProgresoActual(int idObjeto) {
    Run(__func__, "Error al actualizar objeto desbloqueable por ID", kObjetoSumarProgreso,
        {{"@idObjeto", idObjeto}});
}

void DatabaseManager::ActualizarObjetoDesbloqueableDesbloquearObjeto(int idObjeto) {
    Run(__func__, "Error al actualizar objeto desbloqueable por ID", kObjetoDesbloquear,
        {{"@idObjeto", idObjeto}});
}

void DatabaseManager::ActualizarObjetoDesbloqueableDisponibleParaMejora(int idObjeto,
                                                                        bool disponibleMejora) {
    Run(__func__, "Error al actualizar objeto desbloqueable por ID", kObjetoDisponible,
        {{"@disponibleParaMejorar", disponibleMejora ? 1 : 0}, {"@idObjeto", idObjeto}});
}

// ---------------------------------------------------------------------------------------------
// Upgrades

Upgrade DatabaseManager::ReadUpgrade() const {
    return Upgrade(ColumnInt(0), ColumnInt(1), ColumnInt(2), ColumnBool(3), ColumnBool(4));
}

std::vector<Upgrade> DatabaseManager::ObtenerUpgrades() {
    return Query(__func__, "Error al obtener Upgrades ", kUpgrades, {}, [&] {
        std::vector<Upgrade> upgrades;
        while (Read()) upgrades.push_back(ReadUpgrade());
        return upgrades;
    });
}

std::optional<Upgrade> DatabaseManager::ObtenerUpgradeById(int id) {
    return Query(__func__, "Error al obtener Upgrade by ID", kUpgradeById, {{"@idObjeto", id}},
                 [&] {
                     std::optional<Upgrade> upgrade;
                     while (Read()) upgrade = ReadUpgrade();
                     return upgrade;
                 });
}

void DatabaseManager::ActualizarUpgrade(int idObjeto) {
    Run(__func__, "Error al actualizar Upgrade por ID", kActualizarUpgrade,
        {{"@idObjeto", idObjeto}});
}

void DatabaseManager::ActualizarUpgradeNoDisponibleMejora(int idObjeto) {
    Run(__func__, "Error al actualizar no disponible mejora Upgrade por ID", kUpgradeNoDisponible,
        {{"@idObjeto", idObjeto}});
}

double DatabaseManager::ObtenerPorcentajeReduccionCostoGatosTienda() {
    return Scalar<double>(
        __func__, "Error al obtener el porcentaje de reducción de costo de la tabla Upgrade",
        kPorcentajeReduccion, {});
}

// ---------------------------------------------------------------------------------------------
// Cosmetic items and puzzle pieces

std::vector<ObjetoEstetico> DatabaseManager::ReadObjetosEsteticos() {
    std::vector<ObjetoEstetico> objetos;
    while (Read()) objetos.emplace_back(ColumnText(1), ColumnBool(2), ColumnText(3));
    return objetos;
}

std::vector<PiezaPuzzle> DatabaseManager::ReadPiezasPuzzle() {
    constexpr std::string_view kPrefijo = "puzzle_";
    std::vector<PiezaPuzzle> piezas;
    while (Read()) {
        std::string nombre = ColumnText(0);
        for (size_t at; (at = nombre.find(kPrefijo)) != std::string::npos;)
            nombre.erase(at, kPrefijo.size());
        piezas.emplace_back(ToInt(nombre, "a puzzle piece number"), ColumnBool(1));
    }
    return piezas;
}

std::vector<ObjetoEstetico> DatabaseManager::ObtenerObjetosEsteticos() {
    return Query(__func__, "Error al obtener objetos Esteticos", kObjetosEsteticos, {},
                 [&] { return ReadObjetosEsteticos(); });
}

std::vector<ObjetoEstetico> DatabaseManager::ObtenerObjetosEsteticosPorCategoria(
    const std::string& categoria) {
    return Query(__func__, "Error al obtener objetos Esteticos", kObjetosEsteticosCategoria,
                 {{"@categoria", categoria}}, [&] { return ReadObjetosEsteticos(); });
}

void DatabaseManager::ActualizarDesbloquearElementoEstetico(const std::string& nombre) {
    Run(__func__, "Error al actualizar objeto estetico ", kDesbloquearEstetico,
        {{"@nombre", nombre}});
}

std::vector<PiezaPuzzle> DatabaseManager::ObtenerPiezasPuzzle() {
    return Query(__func__, "Error al obtener puzzles ", kPiezasPuzzle, {},
                 [&] { return ReadPiezasPuzzle(); });
}

std::vector<PiezaPuzzle> DatabaseManager::ObtenerPiezasPuzzleBloqueadas() {
    return Query(__func__, "Error al obtener puzzles bloqueados", kPiezasPuzzleBloqueadas, {},
                 [&] { return ReadPiezasPuzzle(); });
}

// ---------------------------------------------------------------------------------------------
// Cat names

std::array<std::string, DatosIniciales::kCantidadGatos> DatabaseManager::ObtenerNombreGatoIdioma(
    const std::string& idioma) {
    return Guarded(__func__, "Error al obtener nombres Gato", [&] {
        const auto columna =
            std::find_if(std::begin(kColumnasIdioma), std::end(kColumnasIdioma),
                         [&](const ColumnaIdioma& c) { return c.columna == idioma; });
        if (columna == std::end(kColumnasIdioma))
            throw std::invalid_argument("not a language column of NombreGato: \"" + idioma + "\"");
        CrearConexion();
        Prepare(columna->sql);
        std::array<std::string, DatosIniciales::kCantidadGatos> nombres;
        for (size_t i = 0; i < nombres.size() && Read(); ++i) nombres[i] = ColumnText(0);
        CerrarConexion();
        return nombres;
    });
}

// ---------------------------------------------------------------------------------------------
// Castle slots and the saved board

std::vector<EspacioJuego> DatabaseManager::ObtenerEspaciosjuego() {
    return Query(__func__, "Error al obtener objetos Esteticos", kEspaciosJuego, {}, [&] {
        std::vector<EspacioJuego> espacios;
        while (Read()) {
            espacios.emplace_back(ColumnInt(1), ColumnInt(0), ColumnInt(2),
                                  formatearColor(ColumnText(3)), formatearColor(ColumnText(4)),
                                  ColumnInt(5));
        }
        return espacios;
    });
}

void DatabaseManager::InsertarEspaciojuego(const std::vector<EspacioJuego>& espaciosJuego) {
    RunEach(__func__, "Error al agregar espacio Juego ", kInsertarEspacioJuego, espaciosJuego,
            [&](const EspacioJuego& espacio) {
                Bind({{"@posicion", espacio.posicion},
                      {"@idGato", espacio.idGato},
                      {"@numeroCasa", espacio.numeroCasa},
                      {"@ColorFondoCasa", TextoColor(espacio.colorFondoCasa())},
                      {"@ColorCama", TextoColor(espacio.colorCama())},
                      {"@numeroCastillo", espacio.numeroCastillo}});
            });
}

void DatabaseManager::GuardarEspaciojuego(const std::vector<GatoMerge>& gatosMerge) {
    RunEach(__func__, "Error al guardar los espacios del Juego ", kGuardarEspacioJuego, gatosMerge,
            [&](const GatoMerge& gato) {
                Bind({{"@idGato", gato.numeroGato}, {"@posicion", gato.posicionGato}});
            });
}

std::vector<GatoMerge> DatabaseManager::ObtenerJuegoMerge() {
    return Query(__func__, "Error al obtener objetos Esteticos", kJuegoMerge, {}, [&] {
        std::vector<GatoMerge> gatos;
        while (Read()) gatos.emplace_back(ColumnInt(1), ColumnInt(0));
        return gatos;
    });
}

// ---------------------------------------------------------------------------------------------
// Colour text

Color DatabaseManager::formatearColor(std::string_view infoColor) {
    auto channel = [&](size_t start) {
        if (infoColor.size() < start + 5)
            throw std::invalid_argument("not a colour text: \"" + std::string(infoColor) + "\"");
        const std::string_view digits = infoColor.substr(start, 5);
        float value = 0;
        if (!NumberText::Read(digits, value))
            throw std::invalid_argument("not a colour text: \"" + std::string(infoColor) + "\"");
        return value;
    };
    // "RGBA(0.816, 0.992, 0.945, 1.000)": the channels sit at fixed places; the stored alpha
    // is not used, slot colours are always opaque.
    return Color(channel(5), channel(12), channel(19), 1.0f);
}

std::string DatabaseManager::TextoColor(const Color& color) {
    auto append = [](std::string& out, float channel) {
        double v = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0;  // also NaN -> 0
        out += NumberText::Fixed(v, 3);
    };
    std::string out = "RGBA(";
    append(out, color.r);
    out += ", ";
    append(out, color.g);
    out += ", ";
    append(out, color.b);
    out += ", ";
    append(out, color.a);
    out += ")";
    return out;
}

}  // namespace qm
