#include "persistence/DatabaseManager.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cxxabi.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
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
constexpr const char* kCantidadesBitacora = "SELECT idBitacoraLogro, cantidad FROM BitacoraLogro;";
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

bool JournalIsWal(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode;", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(statement, 0);
        wal = mode && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
    }
    sqlite3_finalize(statement);
    return wal;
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
        sqlite::Connection look = std::move(lookConnection);  // outlives letting the old file go
        Desconectar();
        lookConnection = std::move(look);
        ResolvePath();
    }
    CerrarConexion();
    CollectCheckpoint(false);
    // The connection of the previous operation is reused unless the file was replaced or
    // rewritten behind its back: then it starts afresh. While our own copy of the log writes
    // into the file, only a file put in its place shows. A connection writing to its log
    // looks once per frame (a file replaced during a frame shows in the next one); between
    // frames, in rollback-journal mode and without an engine, every operation looks.
    const Engine* engine = Engine::Current();
    const uint64_t frame = engine ? engine->frameSerial() : 0;
    checkedThisOp = !connection || !walMode || stampStale || frame == 0 || frame != checkedFrame;
    if (checkedThisOp) {
        checkedFrame = frame;
        const FileStamp now = StampOfFile();
        const bool replaced = CheckpointRunning()
                                  ? now.device != fileStamp.device || now.inode != fileStamp.inode
                                  : now != fileStamp;
        if (connection && replaced) {
            // Nothing of this connection's log is written into a file it no longer knows.
            sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            Desconectar();
        }
    }
    if (connection) {
        AdjustLocking();
        operationOpen = true;
        return;
    }
    operationOpen = true;
    checkedThisOp = true;
    stampStale = true;  // opening it may write the file's header
    // The start-up look has just opened and checked this very file: its connection serves.
    // One left on a file that is no longer the one at the path goes first, writing nothing
    // into the file it knew, as a connection of a replaced file does.
    if (lookConnection && (lookPath != dbPath || StampOfFile() != lookStamp)) {
        sqlite3_db_config(lookConnection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        lookConnection.Close();
    }
    if (lookConnection)
        connection = std::move(lookConnection);
    else
        connection = sqlite::Connection::Open(dbPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                              SqliteClock::VfsName());
    // A commit is written to the write-ahead log without waiting for the disk: a killed app
    // loses no committed write and the file stays whole; only a power cut can lose the last
    // commits, never the file. A file system without shared memory keeps the rollback journal.
    connection.ExecQuietly("PRAGMA journal_mode=WAL;");
    walMode = JournalIsWal(connection.get());
    connection.ExecQuietly("PRAGMA synchronous=NORMAL;");
    // Our own hook replaces SQLite's automatic checkpoint (see Checkpoint).
    sqlite3_wal_hook(connection.get(), &DatabaseManager::OnWalCommit, this);
    walFrames = 0;
    walDueAt = kWalCheckpointFrames;
    exclusiveHeld = false;
    checkpointWanted = false;
    // The log's index must be in shared memory before the mode changes (a first read opens
    // it), or the connection could never let the file go for the background copy.
    if (exclusiveLocking && walMode) connection.ExecQuietly("SELECT count(*) FROM sqlite_master;");
    AdjustLocking();
}

void DatabaseManager::SetExclusiveLocking(bool exclusive) {
    Desconectar();
    exclusiveLocking = exclusive;
}

void DatabaseManager::AdjustLocking() {
    if (!exclusiveLocking || !walMode || !connection || InUnit() || connection.InTransaction())
        return;
    if (checkpointWanted) {
        checkpointWanted = false;
        Checkpoint();
    }
    if (!exclusiveHeld && !CheckpointRunning()) {
        // Taken at the next write and kept.
        connection.ExecQuietly("PRAGMA locking_mode=EXCLUSIVE;");
        exclusiveHeld = true;
    }
}

int DatabaseManager::OnWalCommit(void* self, sqlite3* connection, const char*, int frames) {
    auto& db = *static_cast<DatabaseManager*>(self);
    if (frames < db.walFrames) db.walDueAt = kWalCheckpointFrames;  // the log started over
    db.walFrames = frames;
    db.inWalHook = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{db.inWalHook};
    try {  // nothing may leave through SQLite's own frames
        if (frames >= kWalMostFrames) {
            // The copies did not keep up: this commit copies the log itself, as SQLite would.
            db.CollectCheckpoint(true);
            db.stampStale = true;
            int logFrames = 0, copied = 0;
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                      &copied);
        } else if (frames >= db.walDueAt) {
            db.Checkpoint();
        }
    } catch (...) {
    }
    return SQLITE_OK;  // the commit has happened whatever the copy does
}

void DatabaseManager::Checkpoint() {
    CollectCheckpoint(false);
    if (!connection || CheckpointRunning() || walFrames == 0) return;
    if (exclusiveHeld) {
        // The copy's own connection cannot open a file this one holds. Inside a commit or a
        // transaction the file cannot be let go: the next operation starts the copy.
        if (inWalHook || operationOpen || connection.InTransaction()) {
            checkpointWanted = true;
            return;
        }
        // The mode changes back at once; the lock goes with the next read.
        connection.ExecQuietly("PRAGMA locking_mode=NORMAL;");
        connection.ExecQuietly("SELECT count(*) FROM sqlite_master;");
        exclusiveHeld = false;
    }
    checkpointFinished = false;
    auto copy = [this, path = dbPath, expected = fileStamp, afterPass = onCheckpointPass] {
        CheckpointRun run;
        run.before = expected;
        // The log is only ever copied into the file it belongs to; a file replaced or rewritten
        // behind our back is left to the next operation, which starts afresh.
        if (StampOf(path) == expected) {
            try {
                // The default file system: the engine's clock is the main thread's.
                sqlite::Connection own = sqlite::Connection::Open(path, SQLITE_OPEN_READWRITE);
                // A first read opens the log; until then the connection does not know of it.
                own.Exec("PRAGMA schema_version;");
                // Commits made while a pass copies are copied by the next pass, so the log is
                // wholly in the file when the copy ends and the next commit starts it over. A
                // pass that copies nothing new waits on a reader of old pages: the copy stops
                // there rather than spin, and the next one outlasts the reader.
                for (int pass = 0, copiedBefore = -1; pass < kCheckpointPasses; ++pass) {
                    run.rc = sqlite3_wal_checkpoint_v2(
                        own.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &run.log, &run.copied);
                    if (afterPass) afterPass(run.log, run.copied);
                    if (run.rc != SQLITE_OK || run.copied == run.log || run.copied == copiedBefore)
                        break;
                    copiedBefore = run.copied;
                }
                run.ran = true;
            } catch (const DatabaseError& error) {
                run.rc = error.code();
            }
            run.after = StampOf(path);
        }
        checkpointRun = run;
        checkpointFinished.store(true, std::memory_order_release);
    };
    try {
        checkpointer = std::thread(copy);
    } catch (const std::system_error&) {
        // No thread to be had: the log waits for the next copy, or for its bound.
        walDueAt = walFrames + kWalCheckpointFrames;
    }
}

void DatabaseManager::CollectCheckpoint(bool wait) {
    if (!CheckpointRunning()) return;
    if (!wait && !checkpointFinished.load(std::memory_order_acquire)) return;
    checkpointer.join();
    const CheckpointRun run = checkpointRun;
    // The copy changed the file it found as this connection left it: that change is ours.
    if (run.ran && fileStamp == run.before) fileStamp = run.after;
    // Pages it could not copy (a reader of old pages, commits made meanwhile) wait until the
    // log has grown by as much again.
    walDueAt = walFrames + kWalCheckpointFrames;
    if (run.rc != SQLITE_OK && run.rc != SQLITE_BUSY)
        Log::Warning("Checkpoint of " + dbPath + " failed: " + sqlite3_errstr(run.rc));
}

void DatabaseManager::CerrarConexion() {
    // The connection and its prepared statements stay for the next operation; what one
    // operation leaves behind (a half-read result, a transaction) never reaches the next.
    if (command) {
        command->Reset();
        command->ClearBindings();
        command = nullptr;
    }
    if (InUnit()) return;  // the open Transaction goes on with the next operation
    if (connection.InTransaction()) RollbackQuietly();
    // While our copy of the log writes into the file, the stamp stays the one it started from.
    // An operation that did not look at the file, on a connection writing to its log, left the
    // file as it found it.
    if (operationOpen && connection && !CheckpointRunning() &&
        (checkedThisOp || stampStale || !walMode)) {
        fileStamp = StampOfFile();
        stampStale = false;
    }
    operationOpen = false;
}

DatabaseManager::FileStamp DatabaseManager::StampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
            static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void DatabaseManager::Desconectar() {
    CerrarConexion();
    CollectCheckpoint(true);  // nothing writes into the file once it is let go
    multiplicadorTotal.reset();
    statements.clear();
    connection.Close();
    lookConnection.Close();
}

void DatabaseManager::GuardedCall(const char* operation, std::string_view message,
                                  const std::function<void()>& body) {
    try {
        body();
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

void DatabaseManager::Bind(sqlite::Statement& statement, std::initializer_list<Param> params) {
    for (const Param& param : params)
        std::visit([&](auto value) { statement.Bind(param.name, value); }, param.value);
}

void DatabaseManager::Run(const char* operation, std::string_view message, const char* sql,
                          std::initializer_list<Param> params) {
    Guarded(operation, message, [&] {
        CrearConexion();
        Bind(Prepare(sql), params);
        Execute();
        CerrarConexion();
    });
}

template <class F>
auto DatabaseManager::Query(const char* operation, std::string_view message, const char* sql,
                            std::initializer_list<Param> params, F&& read)
    -> decltype(read(std::declval<sqlite::Statement&>())) {
    return Guarded(operation, message, [&] {
        CrearConexion();
        sqlite::Statement& statement = Prepare(sql);
        Bind(statement, params);
        auto result = read(statement);
        CerrarConexion();
        return result;
    });
}

template <class T>
T DatabaseManager::Scalar(const char* operation, std::string_view message, const char* sql,
                          std::initializer_list<Param> params, int column) {
    return Query(operation, message, sql, params, [&](sqlite::Statement& row) {
        T value{};
        while (row.Step()) {
            if constexpr (std::is_same_v<T, bool>)
                value = row.Bool(column);
            else if constexpr (std::is_same_v<T, int>)
                value = row.Int(column);
            else {
                static_assert(std::is_same_v<T, double>);
                value = row.Double(column);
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
        sqlite::TransactionScope scope = BeginTransaction();
        sqlite::Statement& statement = Prepare(sql);
        for (const auto& entry : entries) {
            bind(statement, entry);
            Execute();
        }
        Commit(scope);
        CerrarConexion();
    });
}

sqlite::Statement& DatabaseManager::Prepare(std::string_view sql) {
    if (!connection || !operationOpen) throw DatabaseError("no open connection", SQLITE_MISUSE);
    if (command) {
        command->Reset();
        command->ClearBindings();
        command = nullptr;
    }
    // Each fixed statement is compiled once per connection and reused.
    std::string key(sql);
    auto it = statements.find(key);
    if (it == statements.end())
        it = statements.emplace(std::move(key), sqlite::Statement::Prepare(connection.get(), sql))
                 .first;
    command = &it->second;
    return *command;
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
    const bool writes = !command->ReadOnly();
    if (writes && multiplicadorTotal) {
        const std::string_view sql = sqlite3_sql(command->get());
        constexpr std::string_view table = "objetodesbloqueable";
        const bool mentions =
            std::search(sql.begin(), sql.end(), table.begin(), table.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }) != sql.end();
        if (mentions) multiplicadorTotal.reset();
    }
    command->Run();
    if (writes) AfterWrite();
}

sqlite::TransactionScope DatabaseManager::BeginTransaction() {
    if (InUnit()) return {};  // joins the open Transaction
    return connection.Begin();
}

void DatabaseManager::Commit(sqlite::TransactionScope& scope) {
    if (command) command->Reset();  // a half-read result does not hold the commit up
    scope.Commit();                 // a joined Transaction commits at its end
}

void DatabaseManager::RollbackQuietly() {
    if (!connection.InTransaction()) return;
    // A failure inside a Transaction undoes all of it: the change is wholly before.
    if (unitDepth > 0) {
        unitFailed = true;
        afterCommit.clear();
    }
    if (command) command->Reset();
    multiplicadorTotal.reset();
    // SQLite may already have rolled back on its own (a failed COMMIT, an I/O error).
    connection.Rollback();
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
        unit = Guarded("Transaction", "Error al iniciar una transacción", [&] {
            CrearConexion();
            return BeginTransaction();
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
        Commit(unit);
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
// Currencies

double DatabaseManager::ObtenerMonedasJugadorById(const std::string& idMoneda) {
    return Query(__func__, "Error al obtener las monedas jugador por ID", kObtenerMonedas,
                 {{"@idMoneda", idMoneda}}, [&](sqlite::Statement& row) {
                     double value = 0;
                     while (row.Step()) {
                         const int type = row.Type(0);
                         if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
                             throw DatabaseError("the balance of " + idMoneda +
                                                     " is not a number: \"" + row.Text(0) + "\"",
                                                 SQLITE_MISMATCH);
                         value = row.Double(0);
                     }
                     return value;
                 });
}

void DatabaseManager::AsegurarMonedasJugador() {
    for (std::string_view id : DatosIniciales::Monedas()) {
        const bool creada = Guarded(__func__, "Error al crear una moneda que faltaba", [&] {
            CrearConexion();
            Prepare(kAsegurarMoneda).Bind("@idMoneda", id);
            Execute();
            const bool nueva = sqlite3_changes(connection.get()) > 0;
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
    return Query(__func__, "Error al obtener todos los costos gatos", kTodosCostoGato, {},
                 [&](sqlite::Statement& row) {
                     std::map<int, double> costos;
                     while (row.Step()) costos[row.Int(0)] = row.Double(1);
                     return costos;
                 });
}

double DatabaseManager::ObtenerCostoGatoById(int idGato) {
    return Scalar<double>(__func__, "Error al obtener costo gato by id", kCostoGatoById,
                          {{"@idGato", idGato}});
}

void DatabaseManager::AgregarCostosGatos(const std::map<int, double>& costosGatos) {
    RunEach(__func__, "Error al agregar los costos de los gatos", kAgregarCostoGato, costosGatos,
            [&](sqlite::Statement& statement, const auto& par) {
                Bind(statement, {{"@idGato", par.first}, {"@costoGato", par.second}});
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
            gananciasGatos, [&](sqlite::Statement& statement, const auto& par) {
                Bind(statement, {{"@idGato", par.first}, {"@gananciaGato", par.second}});
            });
}

// ---------------------------------------------------------------------------------------------
// Counters and achievements

void DatabaseManager::SumarUnoBitacoraLogroPorId(const std::string& idBitacoraLogro) {
    Guarded(__func__, "Error al actualizar la bitacora logro por id", [&] {
        CrearConexion();
        sqlite::TransactionScope scope = BeginTransaction();
        Prepare(kSumarUnoBitacora).Bind("@idBitacoraLogro", idBitacoraLogro);
        Execute();
        ActualizarLogroFromBitacoraLogro();
        Commit(scope);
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

std::map<std::string, long long> DatabaseManager::ObtenerCantidadesBitacoraLogro() {
    return Query(__func__, "Error al obtener las cantidades de la bitacora logro",
                 kCantidadesBitacora, {}, [&](sqlite::Statement& row) {
                     std::map<std::string, long long> cantidades;
                     while (row.Step())
                         cantidades[row.Text(0)] = sqlite3_column_int64(row.get(), 1);
                     return cantidades;
                 });
}

void DatabaseManager::ActualizarGatoMaximo(int numGatoMaximo) {
    Run(__func__, "Error al actualizar Gato maximo", kActualizarGatoMaximo,
        {{"@numGatoMaximo", numGatoMaximo}});
}

std::vector<Logro> DatabaseManager::ObtenerLogrosActuales() {
    return Query(__func__, "Error al obtener los logros actuales", kLogrosActuales, {},
                 [&](sqlite::Statement& row) {
                     Log::Info("Obteniendo logros actuales");
                     std::vector<Logro> logros;
                     while (row.Step()) {
                         // Column 4 (the achievement's own counter id) and 9 (the row number) are
                         // not needed: the joined counter (10, 11) carries the same id.
                         logros.emplace_back(row.Int(0), row.Text(1), row.Int(2), row.Int(3),
                                             BitacoraLogro(row.Text(10), row.Int(11)), row.Bool(5),
                                             row.Bool(6), row.Int(7), row.Text(8));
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
    return Query(__func__, "Error al obtener todos los daily tasks", kTodosDailyTask, {},
                 [&](sqlite::Statement& row) {
                     std::vector<DailyTask> tasks;
                     while (row.Step()) {
                         const DateTime fecha =
                             row.IsNull(6) ? DateTime::MinValue() : ParseClaimDate(row.Text(6));
                         tasks.emplace_back(row.Int(0), row.Text(1), row.Text(2), row.Int(3),
                                            row.Int(4), row.Bool(5), fecha, row.Int(7));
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
                 kFechaReclamado, {}, [&](sqlite::Statement& row) {
                     DateTime fecha = UtcNow();
                     // Groups come in date order, so the last one is the latest claim.
                     while (row.Step()) fecha = ParseClaimDate(row.Text(0));
                     return fecha;
                 });
}

// ---------------------------------------------------------------------------------------------
// Cat items

namespace {
ObjetoDesbloqueable ReadObjetoDesbloqueable(const sqlite::Statement& row) {
    return ObjetoDesbloqueable(row.Int(0), row.Text(1), row.Int(2), row.Int(3), row.Int(4),
                               row.Double(5), row.Bool(6), row.Bool(7));
}

std::vector<ObjetoDesbloqueable> ReadObjetosDesbloqueables(sqlite::Statement& row) {
    std::vector<ObjetoDesbloqueable> objetos;
    while (row.Step()) objetos.push_back(ReadObjetoDesbloqueable(row));
    return objetos;
}
}  // namespace

double DatabaseManager::ObtenerMultiplicadorTotalGCC() {
    if (!exclusiveLocking) {
        // sum() of no rows is NULL (nothing unlocked yet), which reads as 0.
        return Scalar<double>(
            __func__,
            "Error al obtener el multiplicador total gcc de la tabla objeto desbloqueable",
            kMultiplicadorTotal, {});
    }
    // The same read, but a kept sum saves the statement; the connection and the file are
    // looked at as for any operation.
    return Guarded(__func__,
                   "Error al obtener el multiplicador total gcc de la tabla objeto desbloqueable",
                   [&] {
                       CrearConexion();
                       if (!multiplicadorTotal) {
                           sqlite::Statement& row = Prepare(kMultiplicadorTotal);
                           double value = 0;
                           while (row.Step()) value = row.Double(0);
                           multiplicadorTotal = value;
                       }
                       const double value = *multiplicadorTotal;
                       CerrarConexion();
                       return value;
                   });
}

std::vector<ObjetoDesbloqueable> DatabaseManager::ObtenerObjetosByIdGato(int idGato) {
    return Query(
        __func__,
        "Error al obtener los objectos desbloqueables por IdGato Maximo y disponibole para mejora",
        kObjetosByIdGato, {{"@idGato", idGato}}, ReadObjetosDesbloqueables);
}

std::vector<ObjetoDesbloqueable> DatabaseManager::ObtenerPosiblesObjetosByIdGatoMaximo(
    int idGatoMax) {
    return Query(
        __func__,
        "Error al obtener los objectos desbloqueables por IdGato Maximo y disponibole para mejora",
        kPosiblesObjetos, {{"@idGato", idGatoMax}, {"@disponibleParaMejorar", 1}},
        ReadObjetosDesbloqueables);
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

namespace {
Upgrade ReadUpgrade(const sqlite::Statement& row) {
    return Upgrade(row.Int(0), row.Int(1), row.Int(2), row.Bool(3), row.Bool(4));
}
}  // namespace

std::vector<Upgrade> DatabaseManager::ObtenerUpgrades() {
    return Query(__func__, "Error al obtener Upgrades ", kUpgrades, {},
                 [&](sqlite::Statement& row) {
                     std::vector<Upgrade> upgrades;
                     while (row.Step()) upgrades.push_back(ReadUpgrade(row));
                     return upgrades;
                 });
}

std::optional<Upgrade> DatabaseManager::ObtenerUpgradeById(int id) {
    return Query(__func__, "Error al obtener Upgrade by ID", kUpgradeById, {{"@idObjeto", id}},
                 [&](sqlite::Statement& row) {
                     std::optional<Upgrade> upgrade;
                     while (row.Step()) upgrade = ReadUpgrade(row);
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

namespace {
std::vector<ObjetoEstetico> ReadObjetosEsteticos(sqlite::Statement& row) {
    std::vector<ObjetoEstetico> objetos;
    while (row.Step()) objetos.emplace_back(row.Text(1), row.Bool(2), row.Text(3));
    return objetos;
}

std::vector<PiezaPuzzle> ReadPiezasPuzzle(sqlite::Statement& row) {
    constexpr std::string_view kPrefijo = "puzzle_";
    std::vector<PiezaPuzzle> piezas;
    while (row.Step()) {
        std::string nombre = row.Text(0);
        for (size_t at; (at = nombre.find(kPrefijo)) != std::string::npos;)
            nombre.erase(at, kPrefijo.size());
        piezas.emplace_back(ToInt(nombre, "a puzzle piece number"), row.Bool(1));
    }
    return piezas;
}
}  // namespace

std::vector<ObjetoEstetico> DatabaseManager::ObtenerObjetosEsteticos() {
    return Query(__func__, "Error al obtener objetos Esteticos", kObjetosEsteticos, {},
                 ReadObjetosEsteticos);
}

std::vector<ObjetoEstetico> DatabaseManager::ObtenerObjetosEsteticosPorCategoria(
    const std::string& categoria) {
    return Query(__func__, "Error al obtener objetos Esteticos", kObjetosEsteticosCategoria,
                 {{"@categoria", categoria}}, ReadObjetosEsteticos);
}

void DatabaseManager::ActualizarDesbloquearElementoEstetico(const std::string& nombre) {
    Run(__func__, "Error al actualizar objeto estetico ", kDesbloquearEstetico,
        {{"@nombre", nombre}});
}

std::vector<PiezaPuzzle> DatabaseManager::ObtenerPiezasPuzzle() {
    return Query(__func__, "Error al obtener puzzles ", kPiezasPuzzle, {}, ReadPiezasPuzzle);
}

std::vector<PiezaPuzzle> DatabaseManager::ObtenerPiezasPuzzleBloqueadas() {
    return Query(__func__, "Error al obtener puzzles bloqueados", kPiezasPuzzleBloqueadas, {},
                 ReadPiezasPuzzle);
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
        sqlite::Statement& row = Prepare(columna->sql);
        std::array<std::string, DatosIniciales::kCantidadGatos> nombres;
        for (size_t i = 0; i < nombres.size() && row.Step(); ++i) nombres[i] = row.Text(0);
        CerrarConexion();
        return nombres;
    });
}

// ---------------------------------------------------------------------------------------------
// Castle slots and the saved board

std::vector<EspacioJuego> DatabaseManager::ObtenerEspaciosjuego() {
    return Query(__func__, "Error al obtener objetos Esteticos", kEspaciosJuego, {},
                 [&](sqlite::Statement& row) {
                     std::vector<EspacioJuego> espacios;
                     while (row.Step()) {
                         espacios.emplace_back(row.Int(1), row.Int(0), row.Int(2),
                                               formatearColor(row.Text(3)),
                                               formatearColor(row.Text(4)), row.Int(5));
                     }
                     return espacios;
                 });
}

void DatabaseManager::InsertarEspaciojuego(const std::vector<EspacioJuego>& espaciosJuego) {
    RunEach(__func__, "Error al agregar espacio Juego ", kInsertarEspacioJuego, espaciosJuego,
            [&](sqlite::Statement& statement, const EspacioJuego& espacio) {
                Bind(statement, {{"@posicion", espacio.posicion},
                                 {"@idGato", espacio.idGato},
                                 {"@numeroCasa", espacio.numeroCasa},
                                 {"@ColorFondoCasa", TextoColor(espacio.colorFondoCasa())},
                                 {"@ColorCama", TextoColor(espacio.colorCama())},
                                 {"@numeroCastillo", espacio.numeroCastillo}});
            });
}

void DatabaseManager::GuardarEspaciojuego(const std::vector<GatoMerge>& gatosMerge) {
    RunEach(__func__, "Error al guardar los espacios del Juego ", kGuardarEspacioJuego, gatosMerge,
            [&](sqlite::Statement& statement, const GatoMerge& gato) {
                Bind(statement, {{"@idGato", gato.numeroGato}, {"@posicion", gato.posicionGato}});
            });
}

std::vector<GatoMerge> DatabaseManager::ObtenerJuegoMerge() {
    return Query(__func__, "Error al obtener objetos Esteticos", kJuegoMerge, {},
                 [&](sqlite::Statement& row) {
                     std::vector<GatoMerge> gatos;
                     while (row.Step()) gatos.emplace_back(row.Int(1), row.Int(0));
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
