/*
 * Both ways of adding a cat look for a free slot, place a copy there, add its number to the
 * on-screen list and save the board inside one database transaction. A free spawn also waits for
 * the fill timer and restarts it; a purchase leaves it alone. The free-slot search, the saved
 * board and the item display all walk the same slot list, so it has to be filled first. What a
 * slot holds is read from the scene each time, completed by the cats being dragged and the stored
 * numbers that could not be placed.
 */
#include "game/SpawnCatManager.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/MergeCat.h"
#include "game/RutinaRellenoNuevoGato.h"
#include "game/UpgradeManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr int kDailyTaskSpawn = 3;
constexpr int kMensajeSinEspacio = 4;

// The cat placed in a slot: a child with a cat's items that is not on its way out.
ItemsGato* GatoColocado(const SceneObject& espacio) {
    for (int i = 0; i < espacio.childCount(); ++i) {
        SceneObject* hijo = espacio.GetChild(i);
        // A destroyed cat can still be listed as a child; without this check its number would be
        // saved again.
        if (!hijo || hijo->destroyed()) continue;
        if (ItemsGato* items = hijo->GetComponent<ItemsGato>()) return items;
    }
    return nullptr;
}

// "Espacio_12" passes "12" on to be read as a number; a name of 8 characters or fewer gives -1.
int PosicionDe(const SceneObject& espacio) {
    constexpr size_t kPrefijo = 8;  // "Espacio_"
    const std::string& nombre = espacio.name();
    return nombre.size() > kPrefijo ? ItemsGato::NumeroEnNombre(nombre.substr(kPrefijo)) : -1;
}

void DispararBotonNuevoGato(const char* trigger) {
    if (UIManager* ui = UIManager::Instance()) {
        if (Animator* animator = ui->AdNewCatButton()) animator->SetTrigger(trigger);
    }
}
}  // namespace

void SpawnCatManager::Awake() {
    ClaimInstance();
}

// Start does not fill the slot list: BuscarEspacios or setEspacios must have run before it. A
// missing reference is only logged, and the timer step still runs.
void SpawnCatManager::Start() {
    if (_espacios.empty()) Log::Error("espacios.Length es igual a 0 :: FindObjectsWithTag falló");
    if (!_baseGato) Log::Error("_baseGato es NULL :: Asignar en el inspector");
    if (!_rutinaRellenoNuevoGato)
        Log::Info("_rutinaRellenoNuevoGato es NULL :: Asignar en el inspector");
    ActualizarSegundosSpawnCat();
}

void SpawnCatManager::BuscarEspacios() {
    // Emptied first so that a repeated search does not list a slot twice. The order found here
    // decides which free slot is used first and the order of the saved numbers.
    _espacios.clear();
    for (SceneObject* espacio : engine().FindAllWithTag("EspacioSpawn"))
        _espacios.push_back(espacio);
}

SceneObject* SpawnCatManager::ObtenerSiguienteEspacioDisponible() const {
    const auto arrastrados = GatosArrastrados();
    for (const Handle<SceneObject>& h : _espacios) {
        SceneObject* espacio = h.get();
        // A dragged cat hangs under another parent, so its slot is down to its own 5 children and
        // would look free by count alone. A slot with a kept unreadable number does count as free.
        if (espacio && espacio->childCount() == kHijosPropiosEspacio && !arrastrados.count(espacio))
            return espacio;
    }
    return nullptr;
}

// Keyed by the slot the cat came from, since during a drag only the cat still knows it. Cats
// already destroyed or without an original slot are left out.
std::map<const SceneObject*, int> SpawnCatManager::GatosArrastrados() const {
    std::map<const SceneObject*, int> out;
    for (MergeCat* gato : engine().FindComponents<MergeCat>()) {
        if (!gato->Arrastrando() || gato->object().destroyed()) continue;
        if (SceneObject* espacio = gato->_originalParent.get()) out[espacio] = gato->NumeroGato();
    }
    return out;
}

// A placed cat wins over a dragged one, and that over a kept unreadable number. Four slots with
// cat 2 placed, cat 0 dragged out, 40 kept and nothing at all give {2, 0, 40, -1}. Finding a real
// cat also forgets the kept number, so saving changes state.
std::vector<int> SpawnCatManager::GatosParaGuardar() {
    const auto arrastrados = GatosArrastrados();
    std::vector<int> out;
    out.reserve(_espacios.size());
    for (const Handle<SceneObject>& h : _espacios) {
        SceneObject* espacio = h.get();
        int numero = -1;
        if (espacio) {
            const int posicion = PosicionDe(*espacio);
            if (ItemsGato* items = GatoColocado(*espacio)) {
                numero = items->ObtenerNumeroGato();
                gatosIlegibles_.erase(posicion);  // a cat took the slot
            } else if (auto a = arrastrados.find(espacio); a != arrastrados.end()) {
                numero = a->second;
                gatosIlegibles_.erase(posicion);
            } else if (auto g = gatosIlegibles_.find(posicion); g != gatosIlegibles_.end()) {
                numero = g->second;
            }
        }
        // A slot whose object is gone still adds its -1, which keeps entry i of the result matched
        // to entry i of the slot list.
        out.push_back(numero);
    }
    return out;
}

// `posicion` must be the number in the slot's name, not its index in the list, because
// GatosParaGuardar looks it up that way. A second call for the same position replaces the number.
void SpawnCatManager::ConservarGatoIlegible(int posicion, int numeroGato) {
    gatosIlegibles_[posicion] = numeroGato;
}

void SpawnCatManager::ReiniciarConteo() {
    if (auto* rutina = _rutinaRellenoNuevoGato.get()) rutina->ReiniciarConteoParaNuevoGato();
}

// Takes the whole upgrade level off the current period, not off the initial one, so it belongs
// once to a fresh timer: level 2 turns 7 seconds into 5, and a second call would leave 3. Later
// levels go through RestarUnSegundoBotonSpawnCat.
void SpawnCatManager::ActualizarSegundosSpawnCat() {
    auto* rutina = _rutinaRellenoNuevoGato.get();
    if (!rutina) return;
    auto upgrade =
        DatabaseManager::Instance().ObtenerUpgradeById(UpgradeManager::REDUCE_SPAWN_TIME);
    rutina->RestarValorMaximo(upgrade ? upgrade->progresoActual : 0);
}

// The elapsed time stays, so the fill jumps ahead: 3 seconds of 6 show 0.5, and of 5 they show
// 0.6.
void SpawnCatManager::RestarUnSegundoBotonSpawnCat() {
    if (auto* rutina = _rutinaRellenoNuevoGato.get()) rutina->RestarValorMaximo(1);
}

void SpawnCatManager::SinEspacio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoBurbujaErronea();
    Log::Warning("No hay espacios disponibles para spawnear");
    if (UIManager* ui = UIManager::Instance()) {
        std::string texto = "There is no space available to spawn!";
        if (IdiomaController* idioma = IdiomaController::Instance())
            texto = idioma->obtenerIDIOMA().DATOS_OTHER.at(kMensajeSinEspacio);
        ui->AbrirConfirmacionPanel(texto);
    }
}

// Throws when there is no GameManager, which is why the callers use its instance unchecked once
// this has returned.
SceneObject& SpawnCatManager::ColocarGato(SceneObject& espacio, int numeroGato) {
    GameManager* game = GameManager::Instance();
    if (!game) throw std::runtime_error("GameManager no está en la escena");
    const Template& plantilla = game->ObtenerGatoPorNumero(numeroGato);
    SceneObject* copia = engine().Instantiate(plantilla, &espacio, espacio.position());
    copia->setLocalRotation(0);
    MostrarOcultarItems(*copia, numeroGato);
    return *copia;
}

void SpawnCatManager::SpawnNewCat() {
    auto* rutina = _rutinaRellenoNuevoGato.get();
    AudioManager* audio = AudioManager::Instance();
    // A tap before the timer is full buys time instead of a cat: at 3 of 7 seconds it moves to 4,
    // and the image follows on the next fixed step. With no timer assigned there is no wait.
    if (rutina && rutina->PorcentajeLlenado() < 1) {
        if (audio) audio->sonidoClick();
        rutina->SumarUnSegundoValorActual();
        return;
    }
    SceneObject* espacio = ObtenerSiguienteEspacioDisponible();
    // The timer is not restarted here, so the button stays full and works as soon as a slot is
    // free.
    if (!espacio) {
        SinEspacio();
        return;
    }
    DispararBotonNuevoGato("isGetNewCat");
    const int n = UpgradeManager::ObtenerNivelGatoSpawneado();
    // The new cat, its counters and the board reach the file together.
    DatabaseManager::Transaction cambio(DatabaseManager::Instance());
    ColocarGato(*espacio, n);
    ReiniciarConteo();
    if (audio) audio->sonidoMiau();
    if (DailyTasksManager* tareas = DailyTasksManager::Instance())
        tareas->SumarUnoDailyTaskById(kDailyTaskSpawn);
    DatabaseManager::Instance().SumarUnoBitacoraLogroPorId("GatosGenerados");
    GameManager* game = GameManager::Instance();
    game->ListaGatosActualesEnPantalla().push_back(n);
    game->actualizarListaIndiceGatos();
    game->GuardarTablero();
    cambio.Commit();
}

// A false return comes before the transaction opens and before anything is placed, counted or
// saved.
bool SpawnCatManager::BuyNewCat(int numeroGato) {
    SceneObject* espacio = ObtenerSiguienteEspacioDisponible();
    if (!espacio) {
        SinEspacio();
        return false;
    }
    // Joins the purchase's transaction when the shop sells the cat (coins and price go with it).
    DatabaseManager::Transaction cambio(DatabaseManager::Instance());
    ColocarGato(*espacio, numeroGato);
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoMiau();
    DatabaseManager::Instance().SumarUnoBitacoraLogroPorId("GatosComprados");
    GameManager* game = GameManager::Instance();
    game->ListaGatosActualesEnPantalla().push_back(numeroGato);
    game->actualizarListaIndiceGatos();
    game->GuardarTablero();
    cambio.Commit();
    return true;
}

void SpawnCatManager::MostrarOcultarItems(SceneObject& cat, int idGato) {
    DatabaseManager& db = DatabaseManager::Instance();
    const auto filas = db.ObtenerObjetosByIdGato(idGato);
    if (ItemsGato* items = cat.GetComponent<ItemsGato>()) {
        // Row i describes item i, so the query must return at least as many rows as the cat has
        // items; at() throws otherwise.
        for (size_t i = 0; i < items->items.size(); ++i)
            items->MostrarItem(static_cast<int>(i), filas.at(i).desbloqueado);
    }
    const double g = db.ObtenerGananciaGatoById(idGato);
    const double m = db.ObtenerMultiplicadorTotalGCC();
    if (!GananciaPrefab) return;
    SceneObject* etiqueta = engine().Instantiate(*GananciaPrefab, &cat);
    if (!etiqueta) return;
    Text* texto = etiqueta->GetComponentInChildren<Text>(true);
    if (!texto) return;
    // The multiplier is a percentage on top of the base: 200 with 15 shows the abbreviation of
    // 230.
    texto->setText("+ " + Helper::BigNumberAbbreviation(g + g * (m / 100), 2));
    // The cat keeps the label so that its later payments can update the text.
    if (MergeCat* merge = cat.GetComponent<MergeCat>()) merge->setTextoGanancia(texto);
}

// Several cats of the same number can be on the board, so the walk does not stop at the first
// match. A slot with no more than its own 5 children is skipped.
void SpawnCatManager::MostrarItemDesbloqueadoEnTodosLosGatos(int idGato, int idObjeto) {
    for (const Handle<SceneObject>& h : _espacios) {
        SceneObject* espacio = h.get();
        if (!espacio || espacio->childCount() <= kHijosPropiosEspacio) continue;
        ItemsGato* items = espacio->GetComponentInChildren<ItemsGato>();
        if (!items || items->ObtenerNumeroGato() != idGato) continue;
        Log::Info(std::to_string(items->items.size()));
        Log::Info(std::to_string(idObjeto));
        items->MostrarItem(idObjeto, true);
    }
}

}  // namespace qm
