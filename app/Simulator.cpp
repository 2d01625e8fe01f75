#include "app/Simulator.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "engine/Presentation.h"
#include "engine/Runner.h"
#include "engine/UiCommands.h"
#include "engine/ui/Image.h"
#include "game/CatShopManager.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/RutinaRellenoNuevoGato.h"
#include "game/SpawnCatManager.h"
#include "minigames/GameplayManager.h"
#include "minigames/ObjetivoJuego.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "platform/DeploymentSettings.h"
#include "progression/DailyTasksManager.h"
#include "progression/DailylogManager.h"
#include "scenes/GameSetup.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

constexpr double kDecision = 1.0;      // simulated seconds between two looks at the board
constexpr double kSession = 5 * 60.0;  // one day's session of the daily policy
constexpr double kDay = 24 * 3600.0;

const char* kUsage =
    "usage: quillmoor simulate --policy idle|merger|shopper|daily [--days D] [--seed N]\n"
    "                          [--out FILE.csv] [--data-dir DIR] [--assets-dir DIR]\n"
    "                          [--clock 2026-03-01T10:00:00Z] [--quiet]\n";

enum class Policy { Idle, Merger, Shopper, Daily };

struct Options {
    Policy policy = Policy::Idle;
    std::string policyName;
    double days = 1;
    uint64_t seed = 7;
    std::string out = "simulation.csv";
    std::string dataDir;
    std::string assetsDir;
    DateTime clock = DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    bool quiet = false;
};

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    bool havePolicy = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = a == "--help" ? "" : a + " needs a value";
            return std::nullopt;
        }
        const std::string v = argv[++i];
        if (a == "--policy") {
            static const std::map<std::string, Policy> names = {{"idle", Policy::Idle},
                                                                {"merger", Policy::Merger},
                                                                {"shopper", Policy::Shopper},
                                                                {"daily", Policy::Daily}};
            auto it = names.find(v);
            if (it == names.end()) {
                error = "no policy named " + v;
                return std::nullopt;
            }
            o.policy = it->second;
            o.policyName = v;
            havePolicy = true;
        } else if (a == "--days") {
            char* end = nullptr;
            o.days = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !std::isfinite(o.days) || o.days <= 0 || o.days > 3650) {
                error = "--days needs a positive number of days, not " + v;
                return std::nullopt;
            }
        } else if (a == "--seed") {
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) {
                error = "--seed needs a whole number, not " + v;
                return std::nullopt;
            }
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--assets-dir") {
            o.assetsDir = v;
        } else if (a == "--clock") {
            auto t = DateTime::ParseIso8601(v);
            if (!t) {
                error = "--clock needs an ISO 8601 instant, not " + v;
                return std::nullopt;
            }
            o.clock = t->WithKind(DateTimeKind::Utc);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if ((a == "--out" || a == "--data-dir" || a == "--assets-dir") && v.empty()) {
            error = a + " needs a path, not an empty text";
            return std::nullopt;
        }
    }
    if (!havePolicy) {
        error = "simulate needs --policy";
        return std::nullopt;
    }
    return o;
}

class Simulation {
public:
    Simulation(const Options& o, Runner& runner) : o_(o), runner_(runner) {}

    int Run() {
        std::ofstream csv(o_.out, std::ios::trunc);
        if (!csv) {
            std::fprintf(stderr, "quillmoor simulate: cannot write %s\n", o_.out.c_str());
            return 2;
        }
        csv << "minute,day,coins,diamonds,coins_per_second,highest_cat,cats_on_board,purchases,"
               "merges,spawns";
        for (int f = 0; f < ContadorDiamantes::kFuentes; ++f)
            csv << ",diamonds_" << ContadorDiamantes::Nombre(static_cast<FuenteDiamantes>(f));
        csv << ",diamonds_spent\n";
        ContadorDiamantes::Reiniciar();
        const double total = o_.days * kDay;
        wallStart_ = std::chrono::steady_clock::now();
        runner_.StartGame();
        FirstRun();
        if (o_.policy == Policy::Daily) PlayMinigame();
        elapsed_ = Elapsed();
        double nextRow = 0;
        while (elapsed_ < total && runner_.engine()) {
            if (elapsed_ + 1e-9 >= nextRow) {
                Row(csv);
                nextRow += 60;
            }
            // A board with nothing to do waits in long frames: the timers and earnings run on
            // game time, so only the animations between two looks get coarser.
            const double before = elapsed_;
            if (Decide())
                runner_.RunFor(kDecision);
            else
                runner_.RunFor(kDecision, kDecision);
            elapsed_ = Elapsed();
            session_ += elapsed_ - before;
            if (o_.policy == Policy::Daily && session_ >= kSession && elapsed_ < total) {
                // The app closes until the same time next day, then opens again.
                const double away = std::min(kDay - kSession, total - elapsed_);
                ClaimDailies();
                Row(csv);
                runner_.StopGame();
                runner_.simulatedClock()->Advance(away);
                elapsed_ = Elapsed();
                nextRow = std::ceil(elapsed_ / 60) * 60;
                session_ = 0;
                if (elapsed_ >= total) break;
                runner_.StartGame();
                Settle();
                PlayMinigame();
                ClaimDailies();
            }
            Progress(total, false);
        }
        if (runner_.engine()) Row(csv);
        runner_.StopGame();
        Progress(total, true);
        return 0;
    }

private:
    double Elapsed() const {
        return static_cast<double>(runner_.clock().UtcNow().Ticks() - o_.clock.Ticks()) /
               DateTime::kTicksPerSecond;
    }

    // Whether the object a player would tap is on screen. The object is found once per scene
    // (a reload destroys it, and its handle reads empty), so a look at the board walks no tree.
    bool Active(const std::string& name) {
        Engine* engine = runner_.engine();
        if (!engine) return false;
        Handle<SceneObject>& h = seen_[name];
        if (!h.get()) h = engine->Find(name, true);
        SceneObject* o = h.get();
        return o && !o->destroyed() && o->activeInHierarchy();
    }
    bool Try(const std::string& line) {
        try {
            runner_.Perform(line);
            return true;
        } catch (const ScriptFailure& e) {
            if (std::getenv("QM_SIM_DEBUG"))
                std::fprintf(stderr, "%s: %s\n", line.c_str(), e.what());
            return false;
        }
    }

    // A fresh game opens the settings panel, and closing it the tutorial: a player closes both.
    void FirstRun() {
        runner_.RunFor(0.3);
        if (Active("SettingsCloseButton")) {
            Try("tap SettingsCloseButton");
            runner_.RunFor(0.3);
        }
        if (Active("TutorialNextButton")) Try("tap TutorialNextButton");
        if (Active("TutorialCloseButton")) {
            Try("tap TutorialCloseButton");
            runner_.RunFor(0.3);
        }
        Settle();
    }

    // Whatever a start or a new cat opens in the player's way is claimed or closed.
    void Settle() {
        runner_.RunFor(0.5);
        for (int guard = 0; guard < 4; ++guard) {
            bool acted = false;
            for (const char* name :
                 {"BtnClaim", "AdOfferCloseButton", "SettingsCloseButton", "TutorialCloseButton"}) {
                if (Active(name) && Try(std::string("tap ") + name)) {
                    acted = true;
                    runner_.RunFor(1.0);
                }
            }
            if (!acted) break;
        }
    }

    // The day's login reward and every finished daily task, claimed as their buttons do.
    void ClaimDailies() {
        if (DailylogManager* log = DailylogManager::Instance(); log && log->reclamarReward) {
            log->reclamarRewardDiaria();
            runner_.RunFor(1.0);
        }
        DailyTasksManager* tareas = DailyTasksManager::Instance();
        if (!tareas) return;
        for (const DailyTask& t : DatabaseManager::Instance().ObtenerTodosDailyTask()) {
            if (t.reclamado || t.progresoActual < t.progresoMaximo) continue;
            tareas->ClaimDailyTaskReward(t);
            runner_.RunFor(1.0);
        }
        Settle();
    }

    // The day's minigame, as a player plays it: the bubbles, opened from the extra menu,
    // started with its buttons, every bubble of the target's kind popped until the time is up,
    // and the exit button that pays the gifts and goes back to the castle.
    void PlayMinigame() {
        if (!Try("tap MenuButton")) return;
        runner_.RunFor(0.4);
        if (!Try("tap MinigamesButton")) return;
        runner_.RunFor(0.5);
        if (!Try("tap BubblesButton")) return;
        runner_.RunFor(0.5);
        if (!Try("tap BubblesStartButton")) return;
        runner_.RunFor(0.3);
        Try("tap 540 1000");  // the first touch starts the game
        runner_.RunFor(0.3);
        for (int guard = 0; guard < 1000; ++guard) {
            GameplayManager* juego = GameplayManager::Instance();
            if (!juego || !juego->GameplayActivo()) break;
            if (const std::string burbuja = Target(); !burbuja.empty()) Try("tap " + burbuja);
            runner_.RunFor(0.3);
        }
        runner_.RunFor(1.0);
        if (Active("MinigameExitButton")) Try("tap MinigameExitButton");
        runner_.RunFor(3.0);
        Settle();
    }

    // A bubble on screen whose picture is the target's, by name; empty when there is none.
    std::string Target() {
        GameplayManager* juego = GameplayManager::Instance();
        ObjetivoJuego* objetivo = juego ? juego->_objetivoJuego.get() : nullptr;
        Image* muestra = objetivo ? objetivo->_objetivo.get() : nullptr;
        if (!muestra || !muestra->sprite()) return {};
        for (auto& h : objetivo->_burbujas) {
            SceneObject* b = h.get();
            if (!b || b->destroyed() || !b->activeInHierarchy() || b->childCount() == 0) continue;
            Image* imagen = b->GetChild(0)->GetComponent<Image>();
            if (imagen && imagen->sprite() && imagen->sprite()->name == muestra->sprite()->name)
                return b->name();
        }
        return {};
    }

    struct Cat {
        std::string path;  // the name a finger finds it by
        int numero;
    };
    std::vector<Cat> Board() {
        std::vector<Cat> cats;
        SpawnCatManager* spawn = SpawnCatManager::Instance();
        if (!spawn) return cats;
        for (auto& h : spawn->Espacios()) {
            SceneObject* espacio = h.get();
            if (!espacio || espacio->childCount() <= SpawnCatManager::kHijosPropiosEspacio)
                continue;
            SceneObject* gato = espacio->GetChild(SpawnCatManager::kHijosPropiosEspacio);
            if (!gato || gato->destroyed()) continue;
            cats.push_back(
                {espacio->name() + "/" + gato->name(), ItemsGato::NumeroEnNombre(gato->name())});
        }
        return cats;
    }

    // One look at the board and what the policy does about it; false when it did nothing.
    bool Decide() {
        SpawnCatManager* spawn = SpawnCatManager::Instance();
        if (!spawn) return false;
        if (Active("BtnClaim")) return Try("tap BtnClaim");
        // The player declines an ad offer (the offline earnings doubled, a free cat...).
        if (Active("AdOfferCloseButton")) return Try("tap AdOfferCloseButton");
        RutinaRellenoNuevoGato* rutina = spawn->_rutinaRellenoNuevoGato.get();
        // Between two looks no finger is down, so a slot without a cat is free (the game's own
        // search also looks for cats being dragged, which takes a walk over every cat).
        bool libre = false;
        for (auto& h : spawn->Espacios())
            if (SceneObject* e = h.get();
                e && e->childCount() == SpawnCatManager::kHijosPropiosEspacio)
                libre = true;
        bool acted = false;
        if (rutina && rutina->PorcentajeLlenado() >= 1 && libre) acted = Try("tap NewCatButton");
        if (o_.policy == Policy::Idle) return acted;

        // The lowest pair on the board merges.
        std::vector<Cat> cats = Board();
        std::map<int, std::vector<const Cat*>> porNumero;
        for (const Cat& c : cats) porNumero[c.numero].push_back(&c);
        for (auto& [numero, lista] : porNumero) {
            if (lista.size() < 2) continue;
            shopSeen_ = {};  // a new cat may reach the shop
            return Try("drag " + lista[0]->path + " " + lista[1]->path) || acted;
        }
        if (o_.policy == Policy::Merger || !libre) return acted;

        // The cheapest cat of the shop, when the coins reach it. The prices and the highest cat
        // change only through what the player does, so they are read again after an action.
        DatabaseManager& db = DatabaseManager::Instance();
        CatShopManager* shop = CatShopManager::Instance();
        if (!shop) return acted;
        if (acted || shop != shopSeen_.get()) {
            shopSeen_ = shop;
            const int maximo = db.ObtenerIdGatoMaximo();
            cheapest_ = -1;
            cheapestPrice_ = std::numeric_limits<double>::infinity();
            for (const auto& [id, costo] : db.ObtenerTodosCostoGato())
                if (id <= maximo && costo < cheapestPrice_) {
                    cheapestPrice_ = costo;
                    cheapest_ = id;
                }
        }
        if (cheapest_ >= 0 && cheapestPrice_ <= db.ObtenerMonedasJugadorById("GoldenCatCoin")) {
            shop->BuyCat(cheapest_);
            shopSeen_ = {};  // its prices moved
            acted = true;
        }
        return acted;
    }

    void Row(std::ofstream& csv) {
        DatabaseManager& db = DatabaseManager::Instance();
        GameManager* game = GameManager::Instance();
        auto c = db.ObtenerCantidadesBitacoraLogro();
        char line[512];
        std::snprintf(
            line, sizeof line, "%.2f,%d,%.17g,%.17g,%.17g,%d,%zu,%lld,%lld,%lld\n", elapsed_ / 60,
            static_cast<int>(elapsed_ / kDay) + 1, db.ObtenerMonedasJugadorById("GoldenCatCoin"),
            db.ObtenerMonedasJugadorById("DiamondCatCoin"), game ? game->MonedasPorSegundo() : 0.0,
            db.ObtenerIdGatoMaximo(), Board().size(), c["GatosComprados"], c["GatosCombinados"],
            c["GatosGenerados"]);
        std::string out = line;
        out.pop_back();
        for (int f = 0; f < ContadorDiamantes::kFuentes; ++f) {
            std::snprintf(line, sizeof line, ",%.17g",
                          ContadorDiamantes::Total(static_cast<FuenteDiamantes>(f)));
            out += line;
        }
        std::snprintf(line, sizeof line, ",%.17g\n", ContadorDiamantes::Gastado());
        csv << out << line;
    }

    void Progress(double total, bool last) {
        if (o_.quiet) return;
        const auto now = std::chrono::steady_clock::now();
        if (!last && now - lastProgress_ < std::chrono::milliseconds(250)) return;
        lastProgress_ = now;
        const double wall = std::chrono::duration<double>(now - wallStart_).count();
        const double part = std::min(1.0, elapsed_ / total);
        const int filled = static_cast<int>(part * 30);
        std::fprintf(stderr, "\r%s day %5.2f/%g [%s%s] %6.0f simulated s/s", o_.policyName.c_str(),
                     elapsed_ / kDay, o_.days, std::string(filled, '#').c_str(),
                     std::string(30 - filled, ' ').c_str(), wall > 0 ? elapsed_ / wall : 0.0);
        if (last) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

    const Options& o_;
    Runner& runner_;
    std::map<std::string, Handle<SceneObject>> seen_;
    Handle<CatShopManager> shopSeen_;  // the shop whose cheapest cat is below
    int cheapest_ = -1;
    double cheapestPrice_ = 0;
    double elapsed_ = 0;  // simulated seconds since the start
    double session_ = 0;  // of the current daily session
    std::chrono::steady_clock::time_point wallStart_, lastProgress_;
};

}  // namespace

int RunSimulate(int argc, char** argv) {
    std::string error;
    auto o = Parse(argc, argv, error);
    if (!o) {
        std::fprintf(stderr, "quillmoor simulate: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::error_code ec;
    fs::path fresh;
    if (o->dataDir.empty()) {
        // A fresh game of its own, gone afterwards: in memory where the system offers a folder
        // for it (its save need not outlive the run, and a week's payments write the log
        // millions of times), else in the temporary folder.
        const fs::path shm = "/dev/shm";
        const fs::path base =
            fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK | X_OK) == 0
                ? shm
                : fs::temp_directory_path();
        fresh = base / ("quillmoor-simulate-" + std::to_string(::getpid()));
        fs::remove_all(fresh, ec);
        o->dataDir = fresh.string();
    }
    RunOptions run;
    run.headless = true;
    run.dataDir = o->dataDir;
    run.assetsDir = o->assetsDir;
    run.clockStart = o->clock;
    run.seed = o->seed;
    // Frames of a tenth of a second: a drag (12 frames) takes about as long as a finger's.
    run.speed = 6;
    Log::SetEchoToStderr(false);
    // The run owns its data folder: the save is held by the game's connection alone, so a
    // transaction takes no file lock (the counters of each row are read through it too).
    DatabaseManager::Instance().SetExclusiveLocking(true);
    // The simulated player watches no ads: the ads service never fills.
    GameOptions game;
    game.ads = "none";
    DeploymentSettings settings;
    Runner runner(run, [&game, &settings](Engine& engine) {
        InstallPresentation(engine, nullptr);
        DeploymentSettings::Install(engine, settings);
        game.InstallAds(engine);
        SetUpGame(engine);
    });
    settings = DeploymentSettings::Read(runner.options().assetsDir, game.settings);
    RegisterUiCommands(runner);
    Simulation simulation(*o, runner);
    const int status = simulation.Run();
    if (!fresh.empty()) fs::remove_all(fresh, ec);
    return status;
}

}  // namespace qm
