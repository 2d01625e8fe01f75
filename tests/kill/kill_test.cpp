// The kill test: plays a scripted session (free cats, merges, a purchase, a delete, a
// restart) through the real binary and kills it with SIGKILL, at random moments and just after
// each change of the board. After each kill the next start must find a database that passes
// PRAGMA integrity_check and holds every seed row (a first run cut short seeds again), restore
// exactly the board before or after the interrupted change, and a coin balance no lower than
// the one saved with that board.
//
//   qm_kill_test --binary B --assets A --script S [--mode aimed|random|writes] [--runs N]
//                [--seed N] [--first-write F] [--max-writes W]
//
// aimed: just after each logged change (plus up to 2 ms); random: anywhere in the session;
// writes: the game kills itself right after its nth write statement (QM_KILL_AFTER_WRITES),
// n spread evenly over F..W (1..1500 unless told), so a change is stopped between any two of its
// writes; with as many runs as the session has writes, every write is a kill point.
//
// The game logs every committed board change as "Tablero guardado: <cat per slot>;
// GoldenCatCoin <balance>"; a run that is not killed gives the sequence of boards the session
// goes through, and a killed run's last logged change tells where in it the kill landed.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

namespace fs = std::filesystem;
using qm::test::GameProcess;

namespace {

struct Estado {
    std::vector<int> tablero;
    double monedas = 0;
};

constexpr const char* kMarca = "Tablero guardado:";

std::vector<Estado> Marcas(const std::string& log) {
    std::vector<Estado> out;
    std::istringstream lines(log);
    for (std::string l; std::getline(lines, l);) {
        const size_t at = l.find(kMarca);
        const size_t coins = l.find("; GoldenCatCoin ");
        if (at == std::string::npos || coins == std::string::npos) continue;
        Estado e;
        std::istringstream numeros(
            l.substr(at + std::string(kMarca).size(), coins - at - std::string(kMarca).size()));
        for (int n; numeros >> n;) e.tablero.push_back(n);
        e.monedas = std::strtod(l.c_str() + coins + 16, nullptr);
        out.push_back(e);
    }
    return out;
}

std::string Texto(const std::vector<int>& t) {
    std::string s;
    for (int n : t) s += std::to_string(n) + " ";
    return s;
}

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        out.clear();
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check;", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        } else {
            out = sqlite3_errmsg(h);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// The rows of the tables that seeding fills and play never adds to or removes from, one
// count per table: a start that was cut short must leave all of them or none, so the next
// start seeds again.
std::string SeedCounts(const fs::path& db) {
    static const char* const kTablas[] = {"BitacoraLogro",  "DailyTask",  "Logro",
                                          "MonedasJugador", "NombreGato", "ObjetoDesbloqueable",
                                          "ObjetoEstetico", "Upgrade"};
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* tabla : kTablas) {
            sqlite3_stmt* st = nullptr;
            const std::string sql = std::string("SELECT count(*) FROM ") + tabla;
            out += std::string(tabla) + " ";
            if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                out += std::to_string(sqlite3_column_int64(st, 0));
            else
                out += sqlite3_errmsg(h);
            out += "; ";
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(h);
    return out;
}

int CountMarks(const fs::path& file) {
    std::ifstream in(file);
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l.find(kMarca) != std::string::npos;
    return n;
}

struct Opciones {
    std::string binary, assets, script, mode = "aimed";
    int runs = 24;
    uint64_t seed = 1;
    long long maxWrites = 1500;
    long long firstWrite = 1;
};

std::optional<Opciones> Leer(int argc, char** argv) {
    Opciones o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--binary")
            o.binary = v;
        else if (a == "--assets")
            o.assets = v;
        else if (a == "--script")
            o.script = v;
        else if (a == "--mode")
            o.mode = v;
        else if (a == "--runs")
            o.runs = std::atoi(v.c_str());
        else if (a == "--seed")
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--max-writes")
            o.maxWrites = std::atoll(v.c_str());
        else if (a == "--first-write")
            o.firstWrite = std::atoll(v.c_str());
        else
            return std::nullopt;
    }
    if (o.binary.empty() || o.assets.empty() || o.script.empty() || o.runs < 1 || o.maxWrites < 1 ||
        (o.mode != "aimed" && o.mode != "random" && o.mode != "writes"))
        return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto opt = Leer(argc, argv);
    if (!opt) {
        std::fprintf(stderr,
                     "usage: qm_kill_test --binary B --assets A --script S "
                     "[--mode aimed|random|writes] [--runs N] [--seed N] [--first-write F] "
                     "[--max-writes W]\n");
        return 2;
    }
    const fs::path base =
        fs::temp_directory_path() / ("qm-kill-" + opt->mode + "-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);

    // The session played to its end gives the boards it goes through.
    const auto t0 = std::chrono::steady_clock::now();
    GameProcess ref(opt->binary, (base / "ref").string(), opt->assets, opt->script,
                    (base / "ref.err").string());
    if (ref.Wait() != 0) {
        std::fprintf(stderr, "the session itself fails:\n%s", ref.Stderr().c_str());
        return 1;
    }
    const auto duracion = std::chrono::steady_clock::now() - t0;
    std::vector<Estado> secuencia = {{std::vector<int>(8, -1), 0}};  // the fresh board
    for (const Estado& e : Marcas(ref.Stderr())) secuencia.push_back(e);
    const int cambios = static_cast<int>(secuencia.size()) - 1;
    const std::string semillas = SeedCounts(base / "ref" / "QuillmoorDB.db");
    if (semillas.empty()) {
        std::fprintf(stderr, "the session left no database to count its seed rows in\n");
        return 1;
    }
    if (cambios < 5) {
        std::fprintf(stderr, "the session logged only %d board changes\n", cambios);
        return 1;
    }

    std::mt19937_64 azar(opt->seed);
    int fallos = 0;
    for (int run = 0; run < opt->runs; ++run) {
        const fs::path dir = base / ("run" + std::to_string(run));
        const fs::path data = dir / "data";
        fs::create_directories(dir);
        long long escritura = 0;
        if (opt->mode == "writes") {
            escritura = opt->firstWrite + static_cast<long long>(run) *
                                              (opt->maxWrites - opt->firstWrite + 1) / opt->runs;
            ::setenv("QM_KILL_AFTER_WRITES", std::to_string(escritura).c_str(), 1);
        }
        GameProcess game(opt->binary, data.string(), opt->assets, opt->script,
                         (dir / "killed.err").string());
        ::unsetenv("QM_KILL_AFTER_WRITES");
        std::string cuando;
        if (opt->mode == "writes") {
            const int st = game.Wait();
            cuando = "after write " + std::to_string(escritura) +
                     (st == 137 ? "" : " (the session ended first)");
        } else if (opt->mode == "aimed") {
            // Just after change j is logged, plus up to 2 ms: inside or right after the next
            // steps of the frame, sometimes inside the next change.
            const int j = 1 + run % cambios;
            const auto extra = std::chrono::microseconds(azar() % 2000);
            while (!game.Ended() && CountMarks(dir / "killed.err") < j)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            std::this_thread::sleep_for(extra);
            cuando =
                "after change " + std::to_string(j) + " + " + std::to_string(extra.count()) + " us";
        } else {
            const auto en = std::chrono::microseconds(
                azar() % std::chrono::duration_cast<std::chrono::microseconds>(duracion).count());
            std::this_thread::sleep_for(en);
            cuando = "at " + std::to_string(en.count() / 1000) + " ms";
        }
        game.Kill();
        const int vistos = static_cast<int>(Marcas(game.Stderr()).size());

        // The next start: it restores what the file holds, and its quit logs that board.
        const fs::path next = dir / "next.qms";
        std::ofstream(next) << "wait 0.1\n";
        GameProcess again(opt->binary, data.string(), opt->assets, next.string(),
                          (dir / "next.err").string());
        const int status = again.Wait();
        const std::vector<Estado> restaurado = Marcas(again.Stderr());
        std::string problema;
        const std::string integridad = IntegrityCheck(data / "QuillmoorDB.db");
        if (status != 0) {
            problema = "the next start ended with status " + std::to_string(status);
        } else if (integridad != "ok") {
            problema = "PRAGMA integrity_check: " + integridad;
        } else if (const std::string recuentos = SeedCounts(data / "QuillmoorDB.db");
                   recuentos != semillas) {
            problema = "seed rows " + recuentos + "instead of " + semillas;
        } else if (restaurado.empty()) {
            problema = "the next start logged no board";
        } else {
            // The interrupted change is the last one logged or the one after it; its
            // before and after are the boards allowed.
            const Estado& r = restaurado.back();
            bool bien = false;
            std::string permitidos;
            for (int i = std::max(0, vistos - 1); i <= std::min(cambios, vistos + 1); ++i) {
                permitidos += "\n    " + Texto(secuencia[i].tablero) +
                              "(coins >= " + std::to_string(secuencia[i].monedas) + ")";
                if (secuencia[i].tablero == r.tablero && r.monedas >= secuencia[i].monedas - 1e-6)
                    bien = true;
            }
            if (!bien)
                problema = "restored " + Texto(r.tablero) + "with " + std::to_string(r.monedas) +
                           " coins; allowed:" + permitidos;
        }
        if (problema.empty()) {
            fs::remove_all(dir);
        } else {
            ++fallos;
            std::fprintf(stderr, "run %d, killed %s (%d changes logged): %s\n  kept in %s\n", run,
                         cuando.c_str(), vistos, problema.c_str(), dir.c_str());
        }
    }
    std::printf("%d kills (%s), %d board changes in the session, %d failures\n", opt->runs,
                opt->mode.c_str(), cambios, fallos);
    if (fallos == 0) fs::remove_all(base);
    return fallos == 0 ? 0 : 1;
}
