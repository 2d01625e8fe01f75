#include "game/SpawnCatManager.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/RutinaRellenoNuevoGato.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/DailyTasksManager.h"
#include "progression/UpgradeManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr int kDailyTaskSpawn = 3;
constexpr int kMensajeSinEspacio = 4;

void DispararBotonNuevoGato(const char* trigger) {
    if (UIManager* ui = UIManager::Instance()) {
        if (Animator* animator = ui->AdNewCatButton()) animator->SetTrigger(trigger);
    }
}
}  // namespace

void SpawnCatManager::Awake() {
    ClaimInstance();
}

void SpawnCatManager::Start() {
    if (_espacios.empty()) Log::Error("espacios.Length es igual a 0 :: FindObjectsWithTag falló");
    if (!_baseGato) Log::Error("_baseGato es NULL :: Asignar en el inspector");
    if (!_rutinaRellenoNuevoGato)
        Log::Info("_rutinaRellenoNuevoGato es NULL :: Asignar en el inspector");
    ActualizarSegundosSpawnCat();
}

void SpawnCatManager::BuscarEspacios() {
    _espacios.clear();
    for (SceneObject* espacio : engine().FindAllWithTag("EspacioSpawn"))
        _espacios.push_back(espacio);
}

SceneObject* SpawnCatManager::ObtenerSiguienteEspacioDisponible() const {
    for (const Handle<SceneObject>& h : _espacios) {
        SceneObject* espacio = h.get();
        if (espacio && espacio->childCount() == kHijosPropiosEspacio) return espacio;
    }
    return nullptr;
}

void SpawnCatManager::ReiniciarConteo() {
    if (auto* rutina = _rutinaRellenoNuevoGato.get()) rutina->ReiniciarConteoParaNuevoGato();
}

void SpawnCatManager::ActualizarSegundosSpawnCat() {
    auto* rutina = _rutinaRellenoNuevoGato.get();
    if (!rutina) return;
    auto upgrade =
        DatabaseManager::Instance().ObtenerUpgradeById(UpgradeManager::REDUCE_SPAWN_TIME);
    rutina->RestarValorMaximo(upgrade ? upgrade->progresoActual : 0);
}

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
    if (rutina && rutina->PorcentajeLlenado() < 1) {
        if (audio) audio->sonidoClick();
        rutina->SumarUnSegundoValorActual();
        return;
    }
    SceneObject* espacio = ObtenerSiguienteEspacioDisponible();
    if (!espacio) {
        SinEspacio();
        return;
    }
    DispararBotonNuevoGato("isGetNewCat");
    const int n = UpgradeManager::ObtenerNivelGatoSpawneado();
    ColocarGato(*espacio, n);
    ReiniciarConteo();
    if (audio) audio->sonidoMiau();
    if (DailyTasksManager* tareas = DailyTasksManager::Instance())
        tareas->SumarUnoDailyTaskById(kDailyTaskSpawn);
    DatabaseManager::Instance().SumarUnoBitacoraLogroPorId("GatosGenerados");
    GameManager* game = GameManager::Instance();
    game->ListaGatosActualesEnPantalla().push_back(n);
    game->actualizarListaIndiceGatos();
}

bool SpawnCatManager::BuyNewCat(int numeroGato) {
    SceneObject* espacio = ObtenerSiguienteEspacioDisponible();
    if (!espacio) {
        SinEspacio();
        return false;
    }
    ColocarGato(*espacio, numeroGato);
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoMiau();
    DatabaseManager::Instance().SumarUnoBitacoraLogroPorId("GatosComprados");
    GameManager* game = GameManager::Instance();
    game->ListaGatosActualesEnPantalla().push_back(numeroGato);
    game->actualizarListaIndiceGatos();
    return true;
}

void SpawnCatManager::MostrarOcultarItems(SceneObject& cat, int idGato) {
    DatabaseManager& db = DatabaseManager::Instance();
    const auto filas = db.ObtenerObjetosByIdGato(idGato);
    if (ItemsGato* items = cat.GetComponent<ItemsGato>()) {
        for (size_t i = 0; i < items->items.size(); ++i)
            items->MostrarItem(static_cast<int>(i), filas.at(i).desbloqueado);
    }
    const double g = db.ObtenerGananciaGatoById(idGato);
    const double m = db.ObtenerMultiplicadorTotalGCC();
    if (!GananciaPrefab) return;
    SceneObject* etiqueta = engine().Instantiate(*GananciaPrefab, &cat);
    if (!etiqueta) return;
    if (Text* texto = etiqueta->GetComponentInChildren<Text>(true))
        texto->setText("+ " + Helper::BigNumberAbbreviation(g + g * (m / 100), 2));
}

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
