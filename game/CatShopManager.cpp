/*
 * Fills the shop grid with one entry per cat on offer and carries out purchases. Start creates
 * entries up to the highest cat reached, and agregarInstanciaParaComprar appends later ones. The
 * position in listaGatosEnLaTienda serves as the cat number when names, prices and button colours
 * are refreshed, so the order of creation matters. BuyCat checks the coins, places the cat, stores
 * the payment and new price in one transaction, and only then updates the display.
 */
#include "game/CatShopManager.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr int kDailyTaskComprar = 2;
constexpr int kMensajeComprado = 1;
constexpr int kMensajeSinMonedas = 15;

// Returns null when the entry, the child or its text is absent, so callers can pass an expired
// handle's result directly.
Text* TextoHijo(SceneObject* entrada, int hijo) {
    SceneObject* o = entrada ? entrada->GetChild(hijo) : nullptr;
    return o ? o->GetComponent<Text>() : nullptr;
}

// The price sits one level deeper than the name: it is the first child of the entry's button.
Text* TextoPrecio(SceneObject* entrada) {
    SceneObject* boton = entrada ? entrada->GetChild(CatShopManager::kHijoBoton) : nullptr;
    SceneObject* texto = boton ? boton->GetChild(0) : nullptr;
    return texto ? texto->GetComponent<Text>() : nullptr;
}

std::string Precio(int numeroGato) {
    return Helper::BigNumberAbbreviation(
        DatabaseManager::Instance().ObtenerCostoGatoById(numeroGato), 2);
}
}  // namespace

std::string CatShopManager::NombreEntrada(int numeroGato) {
    return "ShopItem_" + std::to_string(numeroGato);
}

void CatShopManager::Awake() {
    ClaimInstance();
}

void CatShopManager::Start() {
    // Entries are found by position, so leftovers would shift every cat number.
    listaGatosEnLaTienda.clear();
    SpawnShopItems();
}

void CatShopManager::Update() {
    SceneObject* grilla = shopGrid.get();
    // Returning before the timer is touched means a grid shown again after a long pause is marked
    // on its first update.
    if (!grilla || !grilla->activeInHierarchy()) return;
    const double ahora = engine().time().time;
    if (ahora < siguienteMarca_) return;
    // Counted from the current time, so a long frame causes one marking and not a series of
    // catch-up runs.
    siguienteMarca_ = ahora + kPeriodoAlcanzables;
    MarcarAlcanzables();
}

void CatShopManager::MarcarAlcanzables() {
    DatabaseManager& db = DatabaseManager::Instance();
    // Read once, so every entry in this pass is compared with the same balance.
    const double monedas = db.ObtenerMonedasJugadorById("GoldenCatCoin");
    for (size_t i = 0; i < listaGatosEnLaTienda.size(); ++i) {
        SceneObject* entrada = listaGatosEnLaTienda[i].get();
        SceneObject* boton = entrada ? entrada->GetChild(kHijoBoton) : nullptr;
        Image* imagen = boton ? boton->GetComponent<Image>() : nullptr;
        if (!imagen) continue;
        // Having exactly the price is enough, matching BuyCat, which refuses only when the price
        // is higher than the coins.
        const bool alcanza = db.ObtenerCostoGatoById(static_cast<int>(i)) <= monedas;
        imagen->setColor(alcanza ? Color::White() : kBotonSinMonedas);
        if (Text* precio = TextoPrecio(entrada))
            precio->setTint(alcanza ? Color::White() : Color{1, 1, 1, 0.7f});
    }
}

void CatShopManager::SpawnShopItems() {
    const int maximo = DatabaseManager::Instance().ObtenerIdGatoMaximo();
    UIManager* ui = UIManager::Instance();
    // Without a UIManager there are no pictures to count, and no entries are built.
    const int imagenes = ui ? static_cast<int>(ui->listaSpritesGatos.size()) : 0;
    for (int idGato = 0; idGato < imagenes; ++idGato) {
        CrearEntrada(idGato, true);
        // Tested after creation so the highest cat gets its entry too: a maximum of 3 with ten
        // pictures builds entries 0 to 3.
        if (idGato == maximo) break;
    }
}

// The entry goes to the end of the list, so numeroGato must equal the current entry count for
// later lookups by number to find it.
void CatShopManager::agregarInstanciaParaComprar(int numeroGato) {
    CrearEntrada(numeroGato, false);
}

SceneObject* CatShopManager::CrearEntrada(int numeroGato, bool numeroDeLaImagen) {
    SceneObject* grilla = shopGrid.get();
    if (!grilla || !catShopItemPrefab) return nullptr;
    SceneObject* entrada = engine().Instantiate(*catShopItemPrefab, grilla, grilla->position());
    entrada->setLocalRotation(0);
    entrada->setName(NombreEntrada(numeroGato));

    // The number bought can differ from the one displayed: name and price use numeroGato, the
    // button uses numeroCompra.
    int numeroCompra = numeroGato;
    if (SceneObject* imagen = entrada->GetChild(kHijoImagen)) {
        UIManager* ui = UIManager::Instance();
        Image* foto = imagen->GetComponent<Image>();
        // A cat without a picture in the list keeps the prefab's image and buys by its own number.
        if (ui && foto && numeroGato < static_cast<int>(ui->listaSpritesGatos.size())) {
            foto->setSprite(ui->listaSpritesGatos[numeroGato]);
            // Entries built at start-up buy the cat their picture shows.
            if (numeroDeLaImagen) numeroCompra = ItemsGato::NumeroEnNombre(foto->sprite()->name);
        }
    }
    if (Text* nombre = TextoHijo(entrada, kHijoNombre))
        nombre->setText(IdiomaController::NombreGato(numeroGato));
    if (SceneObject* boton = entrada->GetChild(kHijoBoton)) {
        if (Button* b = boton->GetComponent<Button>())
            b->onClick().AddListener([this, numeroCompra] { BuyCat(numeroCompra); });
    }
    if (Text* precio = TextoPrecio(entrada)) precio->setText(Precio(numeroGato));
    // Added whatever children were found, so the next entry's position stays right.
    listaGatosEnLaTienda.push_back(entrada);
    return entrada;
}

void CatShopManager::ActualizarNombresGatos() {
    for (size_t i = 0; i < listaGatosEnLaTienda.size(); ++i)
        if (Text* nombre = TextoHijo(listaGatosEnLaTienda[i].get(), kHijoNombre))
            nombre->setText(IdiomaController::NombreGato(static_cast<int>(i)));
}

void CatShopManager::ActualizarPrecios() {
    // The index is passed as the cat number, and entries that no longer exist are skipped.
    for (size_t i = 0; i < listaGatosEnLaTienda.size(); ++i)
        if (Text* precio = TextoPrecio(listaGatosEnLaTienda[i].get()))
            precio->setText(Precio(static_cast<int>(i)));
}

void CatShopManager::BuyCat(int numeroGato) {
    DatabaseManager& db = DatabaseManager::Instance();
    // Kept for the whole purchase: the coins taken and the next price both start from this amount,
    // even after the stored cost is raised.
    const double precio = db.ObtenerCostoGatoById(numeroGato);
    UIManager* ui = UIManager::Instance();
    if (precio > db.ObtenerMonedasJugadorById("GoldenCatCoin")) {
        Log::Info("No se tiene suficiente GCC para comprar un gato");
        if (ui) {
            // The English text is the fallback for when no IdiomaController exists.
            std::string texto = "Not enough coins";
            if (IdiomaController* idioma = IdiomaController::Instance())
                texto = idioma->obtenerIDIOMA().DATOS_DE_LUCKY_MACHINE.at(kMensajeSinMonedas);
            ui->AbrirConfirmacionPanel(texto);
        }
        return;
    }
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    // The cat on the board, the coins it cost and its new price reach the file together: a
    // kill in the middle never takes the coins without the cat.
    DatabaseManager::Transaction compra(db);
    // If the cat cannot be placed, leaving here skips the payment, the price rise and the commit.
    if (!spawn || !spawn->BuyNewCat(numeroGato)) return;
    // The balance is read again after the cat is placed, so a change made during that step is not
    // overwritten.
    db.ActualizarMonedasJugadorById("GoldenCatCoin",
                                    db.ObtenerMonedasJugadorById("GoldenCatCoin") - precio);
    if (DailyTasksManager* tareas = DailyTasksManager::Instance())
        tareas->SumarUnoDailyTaskById(kDailyTaskComprar);
    // The rise is a fraction and compounds with each purchase: at 0.5, a price of 100 becomes 150
    // and then 225.
    db.ActualizarCostoGato(numeroGato, precio * (porcentajeMultiplicadorComprarGato + 1));
    if (GameManager* game = GameManager::Instance()) game->GuardarTablero();
    compra.Commit();
    // The display is refreshed after the commit, so it shows the stored coins and price.
    if (ui) ui->ActualizarGoldenCatCoinText();
    ActualizarGatoTienda(numeroGato);
    // The coins have dropped, so other cats may now be out of reach; marking here avoids waiting
    // for the next period in Update.
    MarcarAlcanzables();
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoBuyCat();
}

void CatShopManager::ActualizarGatoTienda(int numeroGato) {
    Log::Info(std::to_string(listaGatosEnLaTienda.size()) + "  num Gato " +
              std::to_string(numeroGato));
    // Uses the cat number as the list position, as the refresh methods do.
    SceneObject* entrada = listaGatosEnLaTienda.at(numeroGato).get();
    SceneObject* boton = entrada ? entrada->GetChild(kHijoBoton) : nullptr;
    UIManager* ui = UIManager::Instance();
    if (ui && boton) ui->mostrarEstrellaCompra(boton->position());
    if (ui) {
        std::string prefijo = "Bought cat: ";
        if (IdiomaController* idioma = IdiomaController::Instance())
            prefijo = idioma->obtenerIDIOMA().DATOS_OTHER.at(kMensajeComprado);
        ui->AbrirConfirmacionPanel(prefijo + IdiomaController::NombreGato(numeroGato));
    }
    // The star and message above need no button animation, so the message still appears for an
    // entry without a button.
    if (!boton) return;
    if (Animator* animador = boton->GetComponent<Animator>()) animador->SetTrigger("isBuy");
    if (Button* b = boton->GetComponent<Button>()) {
        // Replaces the listener set by CrearEntrada, so one press stays one purchase. This can run
        // inside that button's own click: UiEvent delivers from a snapshot, so the listener added
        // here waits for the next press.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([this, numeroGato] { BuyCat(numeroGato); });
    }
    // BuyCat has already stored the raised cost, so this shows what the next purchase will take.
    if (Text* precio = TextoPrecio(entrada)) precio->setText(Precio(numeroGato));
}

}  // namespace qm
