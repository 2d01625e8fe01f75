#pragma once
// The game database: one SQLite file holding every piece of durable progress.
//
// Every operation is one short unit of work: run one fixed statement with bound @parameters (or
// one statement per list entry inside a transaction), map the rows, and leave nothing open
// behind it but the connection itself, which is kept with its compiled statements for the next
// operation (the cats' earnings are paid many times a second). Commits go to a write-ahead
// log, so the file is consistent whenever the app is killed, between or during operations.
//
// Failures: an operation that fails writes one error line (its message, "\n", "\r", then the
// error and the call stack), rolls back its open transaction, closes the connection and
// raises the same error again (a DatabaseError for SQLite's own failures). Empty results are no
// failure: numbers read 0, lists come back empty, a missing upgrade is std::nullopt.
//
// Main thread only; operations never overlap. Only the copy of the log into the file runs on a
// thread of its own, on a connection of its own (see Checkpoint).

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "persistence/DailyTask.h"
#include "persistence/DatosIniciales.h"
#include "persistence/EspacioJuego.h"
#include "persistence/GatoMerge.h"
#include "persistence/Logro.h"
#include "persistence/ObjetoDesbloqueable.h"
#include "persistence/ObjetoEstetico.h"
#include "persistence/PiezaPuzzle.h"
#include "persistence/RevisionGuardado.h"
#include "persistence/Sqlite.h"
#include "persistence/Upgrade.h"

namespace qm {

class DatabaseManager {
public:
    // The shared instance, made on first use. Making it opens nothing.
    static DatabaseManager& Instance();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;
    ~DatabaseManager();

    // The folder that holds the live file. Empty (the default) means the data folder of the
    // current engine. The path is resolved again on the next connection (and whenever that
    // folder changes); tests and tools point the shared instance at a folder of their own.
    void SetDataFolder(std::string folder);
    const std::string& DbName() const { return dbName; }
    // The resolved path of the live file; empty until the first connection.
    const std::string& DbPath() const { return dbPath; }

    // Makes sure a connection is open (resolving the path first on first use: the live file is
    // the data folder + "/QuillmoorDB.db", copied from the packaged initial copy only when
    // absent); the connection of the previous operation is reused.
    void CrearConexion();
    // Ends the current operation: resets its statement, rolls back a transaction it left open.
    // The connection stays open for the next operation; inside a Transaction, so does the
    // transaction.
    void CerrarConexion();
    // Closes the connection and every compiled statement (a failure, another data folder, exit).
    void Desconectar();

    // Groups every operation made while it is open into one transaction on one connection, so
    // a change that takes several operations (a purchase: coins, price and board) reaches the
    // file wholly or not at all: a kill in the middle leaves the file as it was before.
    // Commit() ends it; leaving its scope without Commit (an exception) rolls it back.
    // Transactions nest: an inner one joins the outer one, and only the outermost commits.
    // An operation that fails inside rolls the whole transaction back (and raises as usual);
    // operations made after that run on their own, and Commit() raises a DatabaseError.
    class Transaction {
    public:
        explicit Transaction(DatabaseManager& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        DatabaseManager& db_;
        bool open_ = true;
    };
    // Runs `action` once the outermost open Transaction has committed (at once when none is
    // open); a rollback drops it. A second action with the same `key` in one transaction
    // replaces the first.
    void AfterCommit(const void* key, std::function<void()> action);

    // --- the write-ahead log ---
    // Commits go to the write-ahead log; copying the log into the file (a checkpoint) waits for
    // the disk twice, so it is made on a thread of its own, on a connection of its own, and no
    // frame waits for it: SQLite's own checkpoint, made inside whichever commit fills the log,
    // is off. A commit that leaves kWalCheckpointFrames pages in the log starts one; so does
    // the game going to the background. A commit that finds kWalMostFrames pages (the copies
    // could not keep up: another connection kept reading old pages) copies at once, so the
    // log stays bounded.
    static constexpr int kWalCheckpointFrames = 1000;  // about 4 MB of pages
    static constexpr int kWalMostFrames = 4000;
    // A copy goes over the log again while commits made during a pass leave pages behind, at
    // most this many times.
    static constexpr int kCheckpointPasses = 16;
    // Told on the copy's own thread after each pass: the pages in the log and those in the
    // file. Set before the copy starts (tests land commits between passes with it).
    std::function<void(int log, int copied)> onCheckpointPass;
    // Starts copying the log into the file in the background, unless a copy is under way, the
    // log is empty or no connection is open. Never throws.
    void Checkpoint();
    // Keeps the file to this connection alone, in SQLite's exclusive locking mode, from the
    // next connection on: a transaction then takes and lets go of no file lock, and no other
    // connection, of this process or another, can read or write the save meanwhile. The
    // background copy needs the file too: while it runs the connection is back in the normal
    // mode, and a copy a commit asks for starts with the next operation, once the connection
    // has let the file go. Durability is the same in both modes. For a process that owns its
    // data folder (the simulator); the game keeps the normal mode.
    void SetExclusiveLocking(bool exclusive);

    // --- start-up ---
    // Looks at the save before anything writes to it: the data folder must take new files,
    // and a live file must open, pass PRAGMA quick_check and hold numbers as balances. A
    // damaged file is never written: it is left as it is, copied beside itself with the time
    // in its name ("QuillmoorDB-damaged-20260301-100000.db"), and this instance opens no
    // connection until the data folder is set again. A sound file stays open: the first
    // operation goes on with the look's connection instead of opening it again. Never throws.
    RevisionGuardado RevisarGuardado();
    // True after RevisarGuardado found the save unusable: every operation then fails.
    bool Bloqueado() const { return bloqueado; }
    // Creates every missing table (existing ones and their rows are untouched), then marks
    // "InsertTablas".
    void InsertarTodasTablasJuego();
    // The statements that create the game's tables, in creation order (a save's schema is
    // checked against them before it is imported).
    static std::vector<std::string_view> SentenciasTablas();
    // Inserts every seed row and marks "InsertDatos", all in one transaction: a seeding that
    // is interrupted leaves no row behind and runs again on the next start. Does nothing once
    // "InsertDatos" is marked.
    void InsertarDatosIniciales();
    // The seed rows of one table. Inside InsertarDatosIniciales they join its transaction;
    // called on their own they run as a transaction of their own.
    void InsertarDatosBitacoraLogro();
    void InsertarDatosDailyTask();
    void InsertarDatosEspacioJuego();
    void InsertarDatosLogro();
    void InsertarDatosMonedasJugador();
    void InsertarDatosNombreGato();
    void InsertarDatosObjetoDesbloqueable();
    void InsertarDatosObjetoEstetico();
    void InsertarDatosUpgrade();
    // Puts back a currency row that is missing, at 0, with a warning each: without its row a
    // balance can never be written again.
    void AsegurarMonedasJugador();
    void ActualizarProcesosBaseDatos(const std::string& idProceso, int procesado);
    // False when the process has no row.
    bool VerificarEstatusProcesoBaseDatos(const std::string& idProceso);

    // --- currencies ("GoldenCatCoin", "DiamondCatCoin"); callers write absolute balances ---
    // A balance stored as something other than a number is an error, never a silent 0.
    double ObtenerMonedasJugadorById(const std::string& idMoneda);
    void ActualizarMonedasJugadorById(const std::string& idMoneda, double cantidadMoneda);

    // --- shop prices and earnings ---
    bool IsTablaCostoGatoVacia();
    std::map<int, double> ObtenerTodosCostoGato();
    double ObtenerCostoGatoById(int idGato);
    // Insert or replace every pair, in one transaction.
    void AgregarCostosGatos(const std::map<int, double>& costosGatos);
    void ActualizarCostoGato(int idGato, double costoGato);
    bool IsTablaGananciaGatoVacia();
    double ObtenerGananciaGatoById(int idGato);
    // Plain inserts in one transaction (only for an empty table: an existing key fails it all).
    void AgregarGananciasGatos(const std::map<int, double>& gananciasGatos);

    // --- counters and achievements ---
    // Counter + 1 and every achievement's progress refreshed from its counter, in one
    // transaction.
    void SumarUnoBitacoraLogroPorId(const std::string& idBitacoraLogro);
    // Copies every counter into its achievements' progress on the caller's open connection;
    // raises without logging (the caller logs).
    void ActualizarLogroFromBitacoraLogro();
    int ObtenerIdGatoMaximo();
    // Every lifetime counter of BitacoraLogro, by id.
    std::map<std::string, long long> ObtenerCantidadesBitacoraLogro();
    // Sets the highest cat reached (does not refresh the achievements).
    void ActualizarGatoMaximo(int numGatoMaximo);
    // Per counter, its unclaimed achievement with the smallest threshold, in counter-id order.
    std::vector<Logro> ObtenerLogrosActuales();
    void ActualizarLogroCompletado(int idLogro);
    void ActualizarLogroReclamado(int idLogro);

    // --- daily tasks ---
    std::vector<DailyTask> ObtenerTodosDailyTask();
    void SumarUnoDailyTaskById(int idDailyTask);
    // Claimed today (the database's UTC date, which follows the engine clock).
    void ReclamarDailyTask(int idDailyTask);
    void RestablecerDailyTasks();
    // The latest claim date, or the engine clock's UTC now when no task holds one.
    DateTime ObtenerFechaReclamadoDailyTask();

    // --- cat items ---
    double ObtenerMultiplicadorTotalGCC();
    std::vector<ObjetoDesbloqueable> ObtenerObjetosByIdGato(int idGato);
    std::vector<ObjetoDesbloqueable> ObtenerPosiblesObjetosByIdGatoMaximo(int idGatoMax);
    void ActualizarObjetoDesbloqueableSumarProgresoActual(int idObjeto);
    void ActualizarObjetoDesbloqueableDesbloquearObjeto(int idObjeto);
    void ActualizarObjetoDesbloqueableDisponibleParaMejora(int idObjeto, bool disponibleMejora);

    // --- upgrades ---
    std::vector<Upgrade> ObtenerUpgrades();
    std::optional<Upgrade> ObtenerUpgradeById(int id);
    void ActualizarUpgrade(int idObjeto);
    void ActualizarUpgradeNoDisponibleMejora(int idObjeto);
    // 0.1 per level of upgrade 1 once it is unlocked, else 0.
    double ObtenerPorcentajeReduccionCostoGatosTienda();

    // --- cosmetic items and puzzle pieces ---
    std::vector<ObjetoEstetico> ObtenerObjetosEsteticos();
    std::vector<ObjetoEstetico> ObtenerObjetosEsteticosPorCategoria(const std::string& categoria);
    void ActualizarDesbloquearElementoEstetico(const std::string& nombre);
    std::vector<PiezaPuzzle> ObtenerPiezasPuzzle();
    std::vector<PiezaPuzzle> ObtenerPiezasPuzzleBloqueadas();

    // --- cat names ---
    // `idioma` is one of the six language columns ("Ingles", "Espanol", "Portugues", "Arabe",
    // "Japones", "Ruso"); any other text is an error. Entry i is the name of cat i.
    std::array<std::string, DatosIniciales::kCantidadGatos> ObtenerNombreGatoIdioma(
        const std::string& idioma);

    // --- castle slots and the saved board ---
    std::vector<EspacioJuego> ObtenerEspaciosjuego();
    // Insert or replace every slot, in one transaction.
    void InsertarEspaciojuego(const std::vector<EspacioJuego>& espaciosJuego);
    // Writes each cat into its slot, in one transaction; other slots keep their cat.
    void GuardarEspaciojuego(const std::vector<GatoMerge>& gatosMerge);
    // The occupied slots only.
    std::vector<GatoMerge> ObtenerJuegoMerge();

    // Reads a stored colour text: red, green and blue from their fixed places, alpha always 1.
    // Throws std::invalid_argument when the text is not in that form.
    static Color formatearColor(std::string_view infoColor);
    // Writes a colour as stored: "RGBA(r, g, b, a)", each channel clamped to 0..1 and written
    // with three decimals and a point, whatever the device's locale.
    static std::string TextoColor(const Color& color);

private:
    DatabaseManager();

    // One named parameter of a statement, bound with its own SQLite type. A text is only viewed:
    // it must outlive the call that binds it.
    struct Param {
        const char* name;
        std::variant<int, double, std::string_view> value;
    };
    static void Bind(sqlite::Statement& statement, std::initializer_list<Param> params);

    // Runs `body` as one operation: a failure writes the error line, rolls back, closes the
    // connection and raises the same error again.
    template <class F>
    auto Guarded(const char* operation, std::string_view message, F&& body) -> decltype(body());
    void GuardedCall(const char* operation, std::string_view message,
                     const std::function<void()>& body);
    // The usual operation, guarded: open, run one fixed statement with `params`, close.
    void Run(const char* operation, std::string_view message, const char* sql,
             std::initializer_list<Param> params = {});
    // Guarded: open, prepare `sql` with `params`, map its rows with `read(statement)`, close.
    template <class F>
    auto Query(const char* operation, std::string_view message, const char* sql,
               std::initializer_list<Param> params, F&& read)
        -> decltype(read(std::declval<sqlite::Statement&>()));
    // Guarded: one value, from `column` of the last row; 0 (false) when there is no row.
    template <class T>
    T Scalar(const char* operation, std::string_view message, const char* sql,
             std::initializer_list<Param> params, int column = 0);
    // Guarded, in one transaction: open, prepare `sql`, then per entry `bind(statement, entry)`
    // and run.
    template <class List, class F>
    void RunEach(const char* operation, std::string_view message, const char* sql,
                 const List& entries, F&& bind);
    template <class F>
    void SeedTable(const char* operation, std::string_view table, F&& body);
    void ResolvePath();
    std::string CurrentFolder() const;
    // A Transaction is open and none of its operations has failed.
    bool InUnit() const { return unitDepth > 0 && !unitFailed; }
    void OpenUnit();
    void CloseUnit(bool commit);

    // Statement plumbing on the current connection; every failure throws a DatabaseError.
    // Makes `sql` the current statement (compiled once per connection, then reused).
    sqlite::Statement& Prepare(std::string_view sql);
    // Runs the current statement to its end.
    void Execute();
    // Begins a transaction, or joins the open Transaction (the scope then owns nothing).
    sqlite::TransactionScope BeginTransaction();
    void Commit(sqlite::TransactionScope& scope);
    void RollbackQuietly();

    void MarcarProceso(const std::string& idProceso, int procesado);
    DateTime UtcNow() const;

    const std::string dbName = "QuillmoorDB.db";
    std::string dataFolder;
    std::string dbPath;
    std::string resolvedFolder;  // the folder dbPath was resolved for
    sqlite::Connection connection;
    // Compiled, by statement text; they go before the connection they were compiled on.
    std::unordered_map<std::string, sqlite::Statement> statements;
    sqlite::Statement* command = nullptr;  // the current operation's statement, in `statements`
    sqlite::TransactionScope unit;         // the outermost Transaction's
    bool bloqueado = false;                // the start-up look found the save unusable
    bool operationOpen = false;            // between CrearConexion and CerrarConexion
    // What the file looked like when this connection last finished with it.
    struct FileStamp {
        uint64_t device = 0, inode = 0;
        int64_t size = -1, modified = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp StampOfFile() const { return StampOf(dbPath); }
    static FileStamp StampOf(const std::string& path);
    FileStamp fileStamp;
    // The start-up look's own connection, kept when the save passed it: the first operation
    // takes it instead of opening the file a second time, provided it is still the same file
    // (path and stamp) the look saw. Dropped with the connection (Desconectar).
    sqlite::Connection lookConnection;
    std::string lookPath;
    FileStamp lookStamp;
    // The file is looked at once per frame while the connection writes to a log: then only a
    // copy of the log changes the file, and the copies keep the stamp. `stampStale`: this
    // connection changed the file itself (opening it, a copy inside a commit).
    bool walMode = false;
    bool stampStale = false;
    uint64_t checkedFrame = 0;   // the engine frame the file was last looked at in
    bool checkedThisOp = false;  // this operation looked at the file
    // Told by SQLite after every commit: the pages in the log.
    static int OnWalCommit(void* self, sqlite3* connection, const char* database, int frames);
    // Collects a background copy that has finished (`wait`: waits for one under way).
    void CollectCheckpoint(bool wait);
    bool CheckpointRunning() const { return checkpointer.joinable(); }
    // Exclusive locking (SetExclusiveLocking): asked for; held by the connection; a copy a
    // commit asked for while it was held; a commit's WAL hook is running.
    bool exclusiveLocking = false;
    bool exclusiveHeld = false;
    bool checkpointWanted = false;
    bool inWalHook = false;
    // The sum of the unlocked items' multipliers, read at every payment: kept while the
    // process owns the save (exclusive locking: no other connection writes it) until a
    // statement of ours writes ObjetoDesbloqueable, a rollback or another connection.
    std::optional<double> multiplicadorTotal;
    // Between operations: starts a copy that waited for the file and takes the file again
    // once no copy runs.
    void AdjustLocking();
    int walFrames = 0;                    // pages in the log after the last commit
    int walDueAt = kWalCheckpointFrames;  // a commit leaving this many starts a copy
    // The background copy: its thread, and what it found (read after joining it).
    struct CheckpointRun {
        FileStamp before, after;  // the file as the copy expected it, and as it left it
        bool ran = false;         // the file was still the expected one
        int rc = 0, log = 0, copied = 0;
    };
    std::thread checkpointer;
    std::atomic<bool> checkpointFinished{false};
    CheckpointRun checkpointRun;
    int unitDepth = 0;        // open Transaction objects
    bool unitFailed = false;  // an operation inside them failed and rolled them back
    std::vector<std::pair<const void*, std::function<void()>>> afterCommit;
};

template <class F>
auto DatabaseManager::Guarded(const char* operation, std::string_view message, F&& body)
    -> decltype(body()) {
    using Result = decltype(body());
    if constexpr (std::is_void_v<Result>) {
        GuardedCall(operation, message, [&] { body(); });
    } else {
        std::optional<Result> result;
        GuardedCall(operation, message, [&] { result.emplace(body()); });
        return std::move(*result);
    }
}

}  // namespace qm
