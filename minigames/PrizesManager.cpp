/*
 * Sells spins of the prize machine for diamonds and leads the player through the capsules. Comprar
 * takes the price and girarLuckyMachine draws kinds until one can be handed over, which writes to
 * the database and fills the capsule. The claim button then carries the flow: its first press
 * reveals the prize and lowers NumRolls, its second spins again or closes the panel. NumRolls is
 * thus the number of prizes still to be seen, and a machine with nothing left pays those back.
 * Puzzle pieces are gathered in piezasPuzzle and handed on at the close.
 */
#include "minigames/PrizesManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "customization/EditSceneManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/SpawnCatManager.h"
#include "game/UpgradeManager.h"
#include "minigames/PuzzleManager.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr const char* kDiamantes = "DiamondCatCoin";
constexpr const char* kContadorItems = "ObjetosDesbloqueablesObtenidos";
// Entries of the lucky-machine texts.
constexpr int kTextoItemGato = 7;
constexpr int kTextoCasa = 8;
constexpr int kTextoFondo = 9;
constexpr int kTextoCastillo = 10;
constexpr int kTextoUpgrade = 11;
constexpr int kTextoPuzzle = 12;
constexpr int kTextoSinDiamantes = 13;
constexpr int kTextoNadaQueDar = 14;

std::string TextoMaquina(size_t i) {
    return IdiomaController::Texto(&IDIOMA::DATOS_DE_LUCKY_MACHINE, i);
}

AudioManager* Audio() {
    return AudioManager::Instance();
}
}  // namespace

// Splits the draw into bands: 0 to 44 is a cat item, 45 to 64 a house, 65 to 74 a puzzle piece, 75
// to 84 a castle, 85 to 94 a background, and the rest an upgrade. The thresholds are running sums,
// so widening one band narrows its neighbour.
const std::string& PrizesManager::TipoDelSorteo(int r) {
    if (r < 45) return CAT_ITEM;
    if (r < 65) return CAT_HOUSE;
    if (r < 75) return PUZZLE;
    if (r < 85) return CASTLE;
    if (r < 95) return BACKGROUND;
    return UPGRADE;
}

int PrizesManager::IndiceCapsula(std::string_view tipo) {
    // This order has to match BallSprite, which MostrarCapsula indexes with the result. An unknown
    // kind gives -1, which leaves the ball's picture unchanged.
    const std::string* orden[] = {&CAT_ITEM, &CAT_HOUSE, &BACKGROUND, &CASTLE, &PUZZLE, &UPGRADE};
    for (int i = 0; i < 6; ++i)
        if (*orden[i] == tipo) return i;
    return -1;
}

// Reads the number that ends a name: "item_12" after "item_" gives 12, while "item_", "item_x" and
// "other_3" give -1. The limit of six digits keeps stoi within int.
int PrizesManager::NumeroTras(std::string_view nombre, std::string_view prefijo) {
    if (nombre.substr(0, prefijo.size()) != prefijo) return -1;
    const std::string_view resto = nombre.substr(prefijo.size());
    if (resto.empty() || resto.size() > 6 || !std::all_of(resto.begin(), resto.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return -1;
    return std::stoi(std::string(resto));
}

void PrizesManager::Awake() {
    ClaimInstance();
}

void PrizesManager::Start() {
    itemsLuckyMachine = {CAT_ITEM, CAT_HOUSE, BACKGROUND, CASTLE, PUZZLE, UPGRADE};
    piezasPuzzle.clear();
}

// --- purchase ---

void PrizesManager::ComprarOneRollLuckyMachine() {
    Comprar(precioOneRoll, 1);
}

void PrizesManager::ComprarOnceRollLuckyMachine() {
    Comprar(precioOnceRoll, kRollsOnce);
}

void PrizesManager::Comprar(int precio, int rolls) {
    // A second purchase would overwrite the spins the player has still to see.
    if (CompraEnCurso()) {
        Log::Warning("La máquina aún muestra los premios de la compra anterior");
        if (AudioManager* audio = Audio()) audio->sonidoBurbujaErronea();
        return;
    }
    // The count of tries runs over all spins of one purchase, so it is reset here and not in
    // girarLuckyMachine.
    counter = 0;
    DatabaseManager& db = DatabaseManager::Instance();
    const double diamantes = db.ObtenerMonedasJugadorById(kDiamantes);
    UIManager* ui = UIManager::Instance();
    if (diamantes < precio) {
        if (ui) ui->AbrirConfirmacionPanel(TextoMaquina(kTextoSinDiamantes));
        if (AudioManager* audio = Audio()) audio->sonidoBurbujaErronea();
        return;
    }
    db.ActualizarMonedasJugadorById(kDiamantes, diamantes - precio);
    ContadorDiamantes::Gastar(precio);
    if (ui) ui->ActualizarDiamondCatCoinText();
    // Set before the first spin, which reads them for the counter on the capsule and for a refund.
    NumRolls = rolls;
    precioPagado_ = precio;
    rollsComprados_ = rolls;
    if (AudioManager* audio = Audio()) audio->sonidoCoins();
    girarLuckyMachine();
}

// --- spin ---

void PrizesManager::girarLuckyMachine() {
    // A kind with nothing to give is struck off and another drawn, until a prize is given or the
    // list or the tries run out. The kind stays struck off for later spins, until Start fills the
    // list again.
    for (;;) {
        ++counter;
        if (counter > kIntentosMaximos || itemsLuckyMachine.empty()) {
            NadaQueDar();
            return;
        }
        const std::string tipo = SortearTipo();
        if (Entregar(tipo)) return;
        itemsLuckyMachine.erase(
            std::find(itemsLuckyMachine.begin(), itemsLuckyMachine.end(), tipo));
    }
}

const std::string& PrizesManager::SortearTipo() {
    // With an empty list the loop below would never end.
    if (itemsLuckyMachine.empty()) throw std::logic_error("no quedan premios que sortear");
    Random& azar = engine().random();
    for (;;) {
        // Draws of kinds already struck off are thrown away and repeated, so the kinds left keep
        // their weights relative to each other: with just houses and castles left, houses come 20
        // to 10.
        const std::string& tipo = TipoDelSorteo(azar.Range(0, 99));
        if (std::find(itemsLuckyMachine.begin(), itemsLuckyMachine.end(), tipo) !=
            itemsLuckyMachine.end())
            return tipo;
    }
}

size_t PrizesManager::ElegirCandidato(size_t cantidad) {
    // One candidate needs no draw; callers have already turned an empty list away.
    if (cantidad <= 1) return 0;
    return static_cast<size_t>(engine().random().Range(0, static_cast<int>(cantidad) - 1));
}

bool PrizesManager::Entregar(const std::string& tipo) {
    if (tipo == CAT_ITEM) return EntregarItemGato();
    if (tipo == UPGRADE) return EntregarUpgrade();
    if (tipo == PUZZLE) return EntregarPiezaPuzzle();
    return EntregarEstetico(tipo);
}

bool PrizesManager::EntregarEstetico(const std::string& tipo) {
    DatabaseManager& db = DatabaseManager::Instance();
    std::vector<ObjetoEstetico> candidatos = db.ObtenerObjetosEsteticosPorCategoria(tipo);
    std::erase_if(candidatos, [](const ObjetoEstetico& o) { return o.desbloqueado; });
    if (candidatos.empty()) return false;
    const ObjetoEstetico& premio = candidatos[ElegirCandidato(candidatos.size())];
    db.ActualizarDesbloquearElementoEstetico(premio.nombre);
    // The editor lists the new item as unlocked the next time its list opens.
    if (EditSceneManager* editor = EditSceneManager::current()) {
        // Read again only after the unlock is saved, so the editor's copy includes it.
        editor->ObjetosEsticos = db.ObtenerObjetosEsteticos();
        if (SceneObject* panel = editor->PanelElementos()) panel->SetActive(false);
    }
    ColocarSprite(premio.nombre, tipo);
    Subtitulo(TextoMaquina(tipo == CAT_HOUSE    ? kTextoCasa
                           : tipo == BACKGROUND ? kTextoFondo
                                                : kTextoCastillo));
    return true;
}

bool PrizesManager::EntregarItemGato() {
    DatabaseManager& db = DatabaseManager::Instance();
    const auto candidatos = db.ObtenerPosiblesObjetosByIdGatoMaximo(db.ObtenerIdGatoMaximo());
    if (candidatos.empty()) return false;
    const ObjetoDesbloqueable& item = candidatos[ElegirCandidato(candidatos.size())];
    // Noted before the writes; it later tells a first win, which has to be counted and shown on
    // the cats, from mere progress on an item already owned.
    const bool estabaBloqueado = !item.desbloqueado;
    if (estabaBloqueado) db.ActualizarObjetoDesbloqueableDesbloquearObjeto(item.idObjeto);
    // item still holds the values read before this write, hence the + 1 below: a maximum of 3 is
    // reached when progresoActual reads 2.
    db.ActualizarObjetoDesbloqueableSumarProgresoActual(item.idObjeto);
    // Also for a first win: an item whose maximum is 1 is complete with it.
    if (item.progresoMaximo == item.progresoActual + 1)
        db.ActualizarObjetoDesbloqueableDisponibleParaMejora(item.idObjeto, false);
    ColocarSpriteItemGato(item.idGato, item.nombreObjeto);
    Subtitulo(TextoMaquina(kTextoItemGato) + " " + IdiomaController::NombreGato(item.idGato));
    if (!estabaBloqueado) return true;

    db.SumarUnoBitacoraLogroPorId(kContadorItems);
    // Item names count from 1 and the cats' lists from 0: "item_3" is index 2.
    const int n = NumeroTras(item.nombreObjeto, "item_");
    if (SpawnCatManager* spawn = SpawnCatManager::Instance(); spawn && n >= 1)
        spawn->MostrarItemDesbloqueadoEnTodosLosGatos(item.idGato, n - 1);
    // A new item raises every earning: the coins-per-second line says so at once.
    if (GameManager* game = GameManager::Instance()) game->actualizarListaIndiceGatos();
    return true;
}

bool PrizesManager::EntregarUpgrade() {
    DatabaseManager& db = DatabaseManager::Instance();
    std::vector<Upgrade> candidatos = db.ObtenerUpgrades();
    std::erase_if(candidatos, [](const Upgrade& u) { return !u.disponibleParaMejorar; });
    if (candidatos.empty()) return false;
    const Upgrade& upgrade = candidatos[ElegirCandidato(candidatos.size())];
    db.ActualizarUpgrade(upgrade.idObjeto);
    // upgrade was read before the write, so + 1 stands for the level just won; at the maximum the
    // upgrade is withdrawn.
    if (upgrade.progresoMaximo == upgrade.progresoActual + 1)
        db.ActualizarUpgradeNoDisponibleMejora(upgrade.idObjeto);
    ColocarSpriteUpgrade(upgrade.idObjeto);
    Subtitulo(TextoMaquina(kTextoUpgrade));
    UpgradeManager* mejoras = UpgradeManager::Instance();
    if (upgrade.idObjeto == UpgradeManager::REDUCE_SPAWN_TIME) {
        if (SpawnCatManager* spawn = SpawnCatManager::Instance())
            spawn->RestarUnSegundoBotonSpawnCat();
    } else if (upgrade.idObjeto == UpgradeManager::REDUCE_PRECIO_GATOS_TIENDA && mejoras) {
        mejoras->ActualizarCostoBaseGatosShop();
    }
    if (mejoras) mejoras->colocarUpgrades();
    return true;
}

bool PrizesManager::EntregarPiezaPuzzle() {
    DatabaseManager& db = DatabaseManager::Instance();
    const auto candidatos = db.ObtenerPiezasPuzzleBloqueadas();
    if (candidatos.empty()) return false;
    const int posicion = candidatos[ElegirCandidato(candidatos.size())].posicion;
    // The piece is unlocked under a name built from PUZZLE and its position, ending in "_4" for
    // position 4.
    db.ActualizarDesbloquearElementoEstetico(PUZZLE + "_" + std::to_string(posicion));
    ColocarSpritePiezaPuzzle(posicion);
    Subtitulo(TextoMaquina(kTextoPuzzle));
    return true;
}

// --- the capsule ---

void PrizesManager::ColocarSprite(const std::string& nombre, const std::string& categoria) {
    std::optional<Sprite> premio;
    // The number in the name is the index in the sheet, counted from 0, unlike the cats' item
    // names. A failed lookup leaves premio empty and the capsule still opens.
    const int numero = NumeroTras(nombre, categoria + "_");
    if (Resources* r = Resources::Of(engine()); r && numero >= 0) {
        const auto hoja = r->LoadAll("Sprites/" + categoria + "/" + categoria);
        if (numero < static_cast<int>(hoja.size())) premio = hoja[numero];
    }
    // MostrarCapsula and TrasRevelar read gatoPremio_, so -1 keeps the cat of an earlier item from
    // appearing.
    gatoPremio_ = -1;
    MostrarCapsula(IndiceCapsula(categoria), std::move(premio), false);
}

void PrizesManager::ColocarSpriteItemGato(int idGato, const std::string& nombreObjeto) {
    std::optional<Sprite> premio;
    const int n = NumeroTras(nombreObjeto, "item_");
    GameManager* game = GameManager::Instance();
    if (game && n >= 1) {
        // A copy of the cat's template under an inactive holder runs none of its components:
        // it only lends its item picture.
        if (!plantillas_) {
            SceneObject& holder = engine().CreateObject("PlantillasGatos", &object());
            holder.SetActive(false);
            plantillas_ = &holder;
        }
        SceneObject* copia =
            engine().Instantiate(game->ObtenerGatoPorNumero(idGato), plantillas_.get());
        if (ItemsGato* items = copia ? copia->GetComponent<ItemsGato>() : nullptr;
            items && n - 1 < static_cast<int>(items->items.size()))
            premio = items->obtenerSpriteItem(n - 1);
        if (copia) engine().Destroy(copia);
    }
    gatoPremio_ = idGato;
    MostrarCapsula(IndiceCapsula(CAT_ITEM), std::move(premio), false);
}

void PrizesManager::ColocarSpriteUpgrade(int idUpgrade) {
    std::optional<Sprite> premio;
    if (UpgradeManager* mejoras = UpgradeManager::Instance();
        mejoras && idUpgrade >= 0 && idUpgrade < static_cast<int>(mejoras->upgradeSprite.size()))
        premio = mejoras->upgradeSprite[idUpgrade];
    gatoPremio_ = -1;
    MostrarCapsula(IndiceCapsula(UPGRADE), std::move(premio), false);
}

void PrizesManager::ColocarSpritePiezaPuzzle(int posicion) {
    std::optional<Sprite> premio;
    if (PuzzleManager* puzzle = PuzzleManager::Instance()) premio = puzzle->PiezaSprite();
    // Stays set through later spins, so the purchase ends on the puzzle page even if its last
    // prize is something else.
    huboPuzle = true;
    piezasPuzzle.push_back(posicion);
    gatoPremio_ = -1;
    MostrarCapsula(IndiceCapsula(PUZZLE), std::move(premio), true);
}

// Shows the closed capsule: the ball is visible, the prize picture is set but hidden until
// TrasRevelar swaps the two. It must run after gatoPremio_ and the counters are up to date, and it
// leaves the claim button with the reveal as its single action.
void PrizesManager::MostrarCapsula(int indice, std::optional<Sprite> premio, bool esPuzzle) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (ParticleEffect* confeti = ui->particulasConfeti.get()) confeti->Play();
    ui->AbrirPanelRecompenzas();
    if (Image* bola = ui->ImgBall1()) {
        if (indice >= 0 && indice < static_cast<int>(BallSprite.size()))
            bola->setSprite(BallSprite[indice]);
        bola->object().SetActive(true);
    }
    if (Image* imagen = ui->ImgPrize()) {
        imagen->setSprite(std::move(premio));
        imagen->object().SetActive(false);
    }
    MostrarContador(rollsComprados_ > 1);
    // A won item is shown on its cat.
    MostrarGatoDelPremio(false);
    if (Image* gato = gatoDelPremio.get();
        gato && gatoPremio_ >= 0 && gatoPremio_ < static_cast<int>(ui->listaSpritesGatos.size()))
        gato->setSprite(ui->listaSpritesGatos[gatoPremio_]);
    if (Button* reclamar = ui->BtnClaim()) {
        // Listeners add up, so the step left from the previous capsule has to go first.
        reclamar->onClick().RemoveAllListeners();
        reclamar->onClick().AddListener([esPuzzle] {
            // The machine is looked up on the click and not captured, so the listener holds no
            // pointer that could outlive it.
            PrizesManager* maquina = PrizesManager::Instance();
            if (!maquina) return;
            if (esPuzzle)
                maquina->mostrarRegaloPuzzle();
            else
                maquina->mostrarRegalo();
        });
    }
}

void PrizesManager::Subtitulo(std::string texto) {
    if (UIManager* ui = UIManager::Instance())
        if (Text* t = ui->RecompenzasText()) t->setText(std::move(texto));
}

// --- the reveal ---

void PrizesManager::mostrarRegalo() {
    TrasRevelar(false);
}

void PrizesManager::mostrarRegaloPuzzle() {
    TrasRevelar(true);
}

// Opens the capsule and decides what the next press of the claim button does: another spin while
// prizes remain, then the close, by way of the puzzle if a piece was won in the purchase.
void PrizesManager::TrasRevelar(bool siguePuzzle) {
    if (AudioManager* audio = Audio()) audio->surprise();
    UIManager* ui = UIManager::Instance();
    if (ui) {
        if (ParticleEffect* estrellas = ui->particulasEstrella.get()) estrellas->Play();
        if (Image* bola = ui->ImgBall1()) bola->object().SetActive(false);
        if (Image* imagen = ui->ImgPrize()) imagen->object().SetActive(true);
    }
    MostrarGatoDelPremio(gatoPremio_ >= 0);
    // A spin counts as used on the reveal, not on the draw. It is lowered before the listener
    // below copies the result.
    NumRolls = std::max(0, NumRolls - 1);
    Button* reclamar = ui ? ui->BtnClaim() : nullptr;
    if (!reclamar) return;
    reclamar->onClick().RemoveAllListeners();
    const bool cierraConPuzzle = siguePuzzle || huboPuzle;
    reclamar->onClick().AddListener([quedan = NumRolls > 0, cierraConPuzzle] {
        PrizesManager* maquina = PrizesManager::Instance();
        if (quedan) {
            if (maquina) maquina->girarLuckyMachine();
        } else if (cierraConPuzzle) {
            if (maquina) maquina->cerrarConPiezaPuzzle();
        } else if (maquina) {
            maquina->CerrarPanel();
        }
    });
}

void PrizesManager::MostrarGatoDelPremio(bool mostrar) {
    if (Image* gato = gatoDelPremio.get()) gato->object().SetActive(mostrar);
}

void PrizesManager::MostrarContador(bool mostrar) {
    Text* texto = contadorPremios.get();
    if (!texto) return;
    texto->object().parent()->SetActive(mostrar);
    // NumRolls still includes the capsule on show: 5 bought with 3 unseen gives "3/5".
    if (mostrar)
        texto->setText(std::to_string(rollsComprados_ - NumRolls + 1) + "/" +
                       std::to_string(rollsComprados_));
}

// --- the end of a purchase ---

void PrizesManager::CerrarPanel() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CerrarPanelRecompenzas();
    // The panel shrinks away with the cat still under its item, and is then put away whole.
    Invoke(
        [this] {
            MostrarGatoDelPremio(false);
            MostrarContador(false);
        },
        ui->shortWait);
}

// Closes the prize panel, opens the puzzle page and passes it each piece won. Flag and list are
// emptied, so the next purchase starts with none of these pieces.
void PrizesManager::cerrarConPiezaPuzzle() {
    huboPuzle = false;
    CerrarPanel();
    if (UIManager* ui = UIManager::Instance()) ui->AbrirPuzzlesContent();
    if (PuzzleManager* puzzle = PuzzleManager::Instance())
        for (int posicion : piezasPuzzle) puzzle->HacerPiezaDesbloqueabe(posicion);
    piezasPuzzle = {};
}

// Pays back the spins not yet revealed, then sets NumRolls to 0 so that a second call pays
// nothing. The product is taken before the division: 500 paid for 11 spins with 4 unseen gives
// 2000 / 11 = 181, where dividing first would give 180. Without a recorded purchase the single
// price applies.
void PrizesManager::regresarGemas() {
    if (NumRolls <= 0) return;
    Log::Info("la diferencia es: " + std::to_string(NumRolls));
    // Whole diamonds at the purchase's own price per spin: a bundle never pays back more than
    // it cost, and a single spin pays back its 50.
    const int devolucion =
        rollsComprados_ > 0 ? precioPagado_ * NumRolls / rollsComprados_ : precioOneRoll * NumRolls;
    DatabaseManager& db = DatabaseManager::Instance();
    db.ActualizarMonedasJugadorById(kDiamantes,
                                    db.ObtenerMonedasJugadorById(kDiamantes) + devolucion);
    ContadorDiamantes::Sumar(FuenteDiamantes::Devoluciones, devolucion);
    NumRolls = 0;
}

void PrizesManager::NadaQueDar() {
    // The refund comes first, so the balance text refreshed below includes it.
    regresarGemas();
    if (UIManager* ui = UIManager::Instance()) {
        ui->AbrirConfirmacionPanel(TextoMaquina(kTextoNadaQueDar));
        ui->ActualizarDiamondCatCoinText();
    }
    CerrarPanel();
    // Pieces won in earlier spins of the purchase are still handed over.
    if (huboPuzle) {
        cerrarConPiezaPuzzle();
        huboPuzle = false;
    }
}

}  // namespace qm
