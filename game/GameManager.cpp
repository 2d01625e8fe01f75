/*
 * Brings the saved game up when the scene starts, then keeps the board, its income figure and the
 * database in step. Awake prepares the tables that Start reads; Start orders the catalogue, seeds
 * the earnings and prices, restores the cats and only then settles the daily login and the time
 * away. During play the income figure is computed from the list of cat numbers, while saves take
 * the cats from SpawnCatManager's slots, so a board change has to update both. Each recomputation
 * leaves a save pending for Update, and GuardarTablero clears it.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/RewardedAdsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/CostoBaseGatosShop.h"
#include "game/EspaciosManager.h"
#include "game/GananciaBaseGatos.h"
#include "game/ItemsGato.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr std::string_view kFormatoFecha = "dd-MM-yyyy HH:mm:ss";
constexpr std::string_view kPrefijoEspacio = "Espacio_";
constexpr int kDailyTaskLogin = 5;

// An empty text means no login date is stored and gives nullopt. A text in another format throws,
// so that it is not mistaken for a first login.
std::optional<DateTime> LeerFechaUltimoLogin() {
    const std::string texto = ManejadorDatos::Instance().ObtenerFechaUltimoLogin();
    if (texto.empty()) return std::nullopt;
    auto fecha = DateTime::ParseExact(texto, kFormatoFecha, DateTimeKind::Utc);
    if (!fecha) {
        throw std::runtime_error("FechaUltimoLogin no tiene el formato dd-MM-yyyy HH:mm:ss: " +
                                 texto);
    }
    return fecha;
}
}  // namespace

void GameManager::Awake() {
    // A second copy destroys its own object, yet still makes sure the database is there.
    ClaimInstance();
    DatabaseManager& db = DatabaseManager::Instance();
    db.InsertarTodasTablasJuego();
    db.InsertarDatosIniciales();
    db.AsegurarMonedasJugador();
}

void GameManager::Start() {
    _listaGatosActualesEnPantalla.clear();

    _listaGatosDisponibles = engine().templates().ListUnder(kRutaGatos);
    // Sorting by number puts Gato_10 after Gato_9, where text order would put it after Gato_1.
    // ObtenerGatoPorNumero uses the number as an index, so it also relies on the numbering
    // starting at 0 without gaps.
    std::stable_sort(_listaGatosDisponibles.begin(), _listaGatosDisponibles.end(),
                     [](const Template* a, const Template* b) {
                         return ItemsGato::NumeroEnNombre(a->name) <
                                ItemsGato::NumeroEnNombre(b->name);
                     });

    // Both tables are seeded before the board is restored, since restoring it already sums the
    // earnings of its cats.
    const int cantidad = static_cast<int>(_listaGatosDisponibles.size());
    GananciaBaseGatos::IniciarGananciaBaseGatos(cantidad);
    CostoBaseGatosShop::IniciarCostoBaseGatosShop(cantidad);

    // RestaurarTablero looks saved positions up in this slot list, so the list has to be built
    // first.
    if (SpawnCatManager* spawn = SpawnCatManager::Instance()) spawn->BuscarEspacios();
    RestaurarTablero();
    VerificarLoginDiario();
    // Time away pays nothing while the tutorial flag is set; OnApplicationPause stores no login
    // date under the same condition.
    if (!ManejadorDatos::Instance().mostrarTutorial()) AcreditarGananciasOffline();
}

void GameManager::Update() {
    if (guardadoPendiente_) GuardarTablero();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!ManejadorDatos::Instance().mostrarTutorial()) {
        ManejadorDatos::Instance().GuardarFechaUltimoLogin();
    }
    GuardarTablero();
    // What the board saved reaches the disk before the app may be stopped in the background.
    if (paused) DatabaseManager::Instance().Checkpoint();
}

const Template& GameManager::ObtenerGatoPorNumero(int numeroGato) const {
    if (numeroGato < 0 || numeroGato >= static_cast<int>(_listaGatosDisponibles.size())) {
        throw std::out_of_range("numeroGato fuera de rango: " + std::to_string(numeroGato));
    }
    return *_listaGatosDisponibles[numeroGato];
}

// Searches by name instead of indexing, so a gap in the numbering yields nullptr and not some
// other cat.
const Template* GameManager::ObtenerSiguienteGato(int indiceGatoActual) const {
    const std::string nombre = "Gato_" + std::to_string(indiceGatoActual + 1);
    for (const Template* t : _listaGatosDisponibles)
        if (t->name == nombre) return t;
    return nullptr;
}

const Template& GameManager::ObtenerGatoInicial() const {
    return ObtenerGatoPorNumero(0);
}

void GameManager::RestaurarTablero() {
    DatabaseManager& db = DatabaseManager::Instance();
    const std::vector<GatoMerge> gatos = db.ObtenerJuegoMerge();
    if (gatos.empty()) {
        Log::Warning("No hay datos guardados para cargar");
        return;
    }
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    if (!spawn) throw std::runtime_error("SpawnCatManager no está en la escena");
    // A record that cannot be placed is logged and skipped, never written over: the other
    // cats come back, and its row keeps its cat until a cat takes that slot.
    for (const GatoMerge& gato : gatos) {
        const auto& espacios = spawn->Espacios();
        SceneObject* espacio =
            gato.posicionGato >= 0 && gato.posicionGato < static_cast<int>(espacios.size())
                ? espacios[gato.posicionGato].get()
                : nullptr;
        if (!espacio) {
            Log::Error("El espacio guardado " + std::to_string(gato.posicionGato) +
                       " no existe; su gato " + std::to_string(gato.numeroGato) +
                       " queda guardado sin mostrarse");
            continue;
        }
        const Template* plantilla = nullptr;
        const std::string nombre = "Gato_" + std::to_string(gato.numeroGato);
        for (const Template* t : _listaGatosDisponibles)
            if (t->name == nombre) plantilla = t;
        if (!plantilla) {
            Log::Error("No hay plantilla para " + nombre + "; el espacio " +
                       std::to_string(gato.posicionGato) +
                       " queda vacío y su fila guardada no se toca");
            // SpawnCatManager also supplies the cat numbers for every save, so it has to know
            // about the cat that could not be shown.
            spawn->ConservarGatoIlegible(gato.posicionGato, gato.numeroGato);
            continue;
        }
        SceneObject* copia = engine().Instantiate(*plantilla, espacio, espacio->position());
        copia->setLocalRotation(0);
        spawn->MostrarOcultarItems(*copia, gato.numeroGato);
        // Only cats really created enter the list; skipped records add nothing to the income
        // figure.
        _listaGatosActualesEnPantalla.push_back(gato.numeroGato);
    }
    actualizarListaIndiceGatos();
    // What was just read back needs no writing.
    guardadoPendiente_ = false;
}

void GameManager::VerificarLoginDiario() {
    if (auto fecha = LeerFechaUltimoLogin()) {
        const double segundos = engine().clock().UtcNow().SecondsSince(*fecha);
        // 47 hours truncate to 1 day and count once; 23 hours give 0 and return, as does a stored
        // date in the future. With no stored date the test is skipped and the login counts.
        const double dias = std::trunc(segundos / 86400.0);
        if (dias < 1) return;
    }
    if (DailyTasksManager* tareas = DailyTasksManager::Instance()) {
        tareas->SumarUnoDailyTaskById(kDailyTaskLogin);
    }
}

double GameManager::MinutosFuera(double segundosFuera) {
    // 90 seconds give 1.5 minutes; six hours give 360, cut to 240.
    const double minutos = segundosFuera / 60.0;
    if (minutos < 0) return 0;  // a clock set back must never take coins away
    return std::min(minutos, kMinutosMaximosFuera);
}

void GameManager::AcreditarGananciasOffline() {
    const auto fecha = LeerFechaUltimoLogin();
    if (!fecha) return;
    DatabaseManager& db = DatabaseManager::Instance();
    const double g = db.ObtenerGananciaGatoById(db.ObtenerIdGatoMaximo());
    const double minutos = MinutosFuera(engine().clock().UtcNow().SecondsSince(*fecha));
    // The pay follows the highest cat reached, not the cats on the board. With the starting table
    // cat 5 earns 32, so one hour away pays 32 / 5 * 60 = 384, and four hours or more pay 1536.
    const double cantidad = g / 5 * minutos;
    db.ActualizarMonedasJugadorById("GoldenCatCoin",
                                    cantidad + db.ObtenerMonedasJugadorById("GoldenCatCoin"));
    AudioManager* audio = AudioManager::Instance();
    // The plain amount is already in the balance here, so it does not depend on the ad or audio
    // manager being present.
    if (!ManejadorDatos::Instance().mostrarTutorial() && audio && audio->AplicacionSeabrio) {
        if (RewardedAdsManager* ads = RewardedAdsManager::Instance()) {
            ads->duplicarGananciaPorAd(cantidad);
        }
    }
}

void GameManager::actualizarListaIndiceGatos() {
    DatabaseManager& db = DatabaseManager::Instance();
    double suma = 0;
    for (int n : _listaGatosActualesEnPantalla) suma += db.ObtenerGananciaGatoById(n);
    const double m = db.ObtenerMultiplicadorTotalGCC();
    // m is a percentage, and the division by 3 turns earnings per 3-second period into coins per
    // second. Cats 0 and 3 earn 1 + 8 = 9; with m = 50 that is 13.5 per period, or 4.5 per second.
    const double valor = (suma + suma * (m / 100)) / 3;
    monedasPorSegundo_ = valor;
    if (UIManager* ui = UIManager::Instance()) {
        if (Text* texto = ui->CoinsPerSecondText1()) {
            texto->setText(Helper::BigNumberAbbreviation(valor, 2) + "/s");
        }
    }
    guardadoPendiente_ = true;
}

void GameManager::GuardarJuego() {
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    if (!spawn) return;
    std::vector<GatoMerge> gatos;
    const std::vector<int> numeros = spawn->GatosParaGuardar();
    const auto& espacios = spawn->Espacios();
    for (size_t i = 0; i < espacios.size(); ++i) {
        SceneObject* espacio = espacios[i].get();
        // The numbers run parallel to the slot list, and a negative one means there is no cat to
        // write.
        if (!espacio || numeros[i] < 0) continue;
        // The position comes from the slot's name, "Espacio_7" giving 7, so the names set by
        // EspaciosManager must keep this form.
        const int posicion = std::stoi(espacio->name().substr(kPrefijoEspacio.size()));
        gatos.emplace_back(numeros[i], posicion);
    }
    DatabaseManager::Instance().GuardarEspaciojuego(gatos);
}

void GameManager::GuardarTablero() {
    // Cleared before the writing starts, so one request leads to one attempt and a save that
    // throws is not repeated by each later Update.
    guardadoPendiente_ = false;
    DatabaseManager& db = DatabaseManager::Instance();
    DatabaseManager::Transaction tablero(db);
    // The slot layout's save writes every slot, emptied ones included; without it (a scene
    // with no layout) the occupied slots are all there is to write.
    if (auto* espacios = engine().FindComponent<EspaciosManager>())
        espacios->guardarEspacios();
    else
        GuardarJuego();
    // When this save joins an outer transaction, the commit comes later; the callback therefore
    // looks the manager up again instead of holding on to this one.
    db.AfterCommit(this, [] {
        if (GameManager* game = GameManager::Instance()) game->RegistrarTableroGuardado();
    });
    tablero.Commit();
}

void GameManager::RegistrarTableroGuardado() {
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    if (!spawn) return;
    std::string linea = "Tablero guardado:";
    for (int numero : spawn->GatosParaGuardar()) linea += " " + std::to_string(numero);
    char monedas[32];
    const double saldo = DatabaseManager::Instance().ObtenerMonedasJugadorById("GoldenCatCoin");
    // to_chars gives the shortest text that reads back as the same double, at most 24 characters,
    // so the buffer suffices. It adds no terminating zero, hence the string built from the range.
    const auto fin = std::to_chars(monedas, monedas + sizeof monedas, saldo).ptr;
    linea += "; GoldenCatCoin " + std::string(monedas, fin);
    Log::Info(linea);
}

}  // namespace qm
