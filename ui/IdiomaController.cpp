/*
 * Loads the stored language's texts and cat names, writes them onto the scene's labels and answers
 * lookups from elsewhere. Awake builds the tables and names; Start sets the dropdown and applies
 * the labels through cambiarIdioma. A pick in the dropdown goes through setIdioma, which runs the
 * same cambiarIdioma and then stores the index. The static lookups go through Instance and give an
 * empty string when no controller or entry is found.
 */
#include "ui/IdiomaController.h"

#include "engine/Engine.h"
#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"

namespace qm {

namespace {

// A stored index outside the six languages would build empty tables and ask the database for
// a column that does not exist, so the scene could not start: it reads as English.
int IdiomaValido(int idioma) {
    return idioma >= IdiomaController::INGLES && idioma <= IdiomaController::JAPONES
               ? idioma
               : IdiomaController::INGLES;
}

// Label i of `labels` shows entry i of `entradas`, as far as both go.
void Aplicar(const std::vector<Handle<Text>>& labels, const std::vector<std::string>& entradas) {
    // Stops at the shorter list, so 7 labels against 16 entries take entries 0 to 6. An empty
    // handle is skipped but keeps its position, so later labels still match their entries.
    for (size_t i = 0; i < labels.size() && i < entradas.size(); ++i)
        if (Text* t = labels[i].get()) t->setText(entradas[i]);
}

}  // namespace

IdiomaController* IdiomaController::Instance() {
    // The lookup by name covers calls made before Awake has claimed the instance; claiming the
    // component found spares later calls the search.
    if (IdiomaController* registrado = SceneSingleton::Instance()) return registrado;
    Engine* engine = Engine::Current();
    SceneObject* objeto = engine ? engine->Find("IdiomaController", true) : nullptr;
    IdiomaController* encontrado = objeto ? objeto->GetComponent<IdiomaController>() : nullptr;
    if (encontrado) encontrado->ClaimInstance();
    return encontrado;
}

void IdiomaController::Awake() {
    // A component that fails the claim loads nothing here.
    if (!ClaimInstance()) return;
    const int idioma = IdiomaValido(ManejadorDatos::Instance().obtenerIdioma());
    idiomaActual = IDIOMA(idioma);
    CargarNombres(idioma);
}

void IdiomaController::Start() {
    const int idioma = IdiomaValido(ManejadorDatos::Instance().obtenerIdioma());
    // Set without notifying, since a notification would run setIdioma and store the language that
    // was just read.
    if (Dropdown* lista = idiomaDropDown.get()) lista->SetValueWithoutNotify(idioma);
    cambiarIdioma(idioma);
}

void IdiomaController::CargarNombres(int idioma) {
    // A save the start-up check kept closed has no cat names to give.
    if (DatabaseManager::Instance().Bloqueado()) return;
    const auto nombres = DatabaseManager::Instance().ObtenerNombreGatoIdioma(NombreIdioma(idioma));
    listaNombresGato.assign(nombres.begin(), nombres.end());
}

// The member pointer lets one function serve every vector table, e.g. &IDIOMA::DATOS_OTHER. The
// result is a copy, so it outlives the table being replaced by cambiarIdioma.
std::string IdiomaController::Texto(const std::vector<std::string> IDIOMA::*tabla, size_t i) {
    const IdiomaController* idioma = Instance();
    if (!idioma || i >= (idioma->idiomaActual.*tabla).size()) return {};
    return (idioma->idiomaActual.*tabla)[i];
}

std::string IdiomaController::NombreGato(int numero) {
    const IdiomaController* idioma = Instance();
    if (!idioma || numero < 0 || numero >= static_cast<int>(idioma->listaNombresGato.size()))
        return {};
    return idioma->listaNombresGato[static_cast<size_t>(numero)];
}

std::string IdiomaController::NombreIdioma(int num) {
    switch (num) {
        case INGLES:
            return "Ingles";
        case ESPAÑOL:
            return "Espanol";
        case PORTUGUES:
            return "Portugues";
        case ARABE:
            return "Arabe";
        case RUSO:
            return "Ruso";
        case JAPONES:
            return "Japones";
        default:
            return "";
    }
}

void IdiomaController::cambiarIdioma(int idioma) {
    idioma = IdiomaValido(idioma);
    idiomaActual = IDIOMA(idioma);
    const IDIOMA& t = idiomaActual;

    // Minigame scenes are told by "Minijuego" in their name. They stop after their five labels, so
    // the cat names are not reloaded and renameCats is not called.
    if (engine().activeSceneName().find("Minijuego") != std::string::npos) {
        const std::vector<std::string>& m = t.DATOS_MINIJUEGO_BURBUJAS;
        // The fifth label is a second "tap to start".
        Aplicar(MiniJuegosText, {m[0], m[1], m[2], m[3], m[1]});
        return;
    }

    Aplicar(MainSceneTexts, t.DATOS_DE_LAYOUT_MAIN);
    Aplicar(SettingsText, t.DATOS_DE_CONFIGURACION);
    Aplicar(LuckyMachineText, t.DATOS_DE_LUCKY_MACHINE);
    std::vector<std::string> dias;
    // Gives the day word followed by 1 to 8; the panel title then lands at position 8, matching
    // the order of DailyLogText.
    for (int i = 0; i < 8; ++i)
        dias.push_back(t.DATOS_DAILY_REWARD[1] + " " + std::to_string(i + 1));
    dias.push_back(t.DATOS_DAILY_REWARD[0]);
    Aplicar(DailyLogText, dias);
    Aplicar(ReviewText, t.DATOS_REVIEW);
    // Must come before renameCats, which would otherwise show the previous language's names.
    CargarNombres(idioma);
    if (Text* cargando = LoadingAdText.get()) cargando->setText(t.DATOS_MINIJUEGO_BURBUJAS[3]);
    if (renameCats) renameCats();
}

void IdiomaController::setIdioma() {
    Dropdown* lista = idiomaDropDown.get();
    if (!lista) return;
    const int idioma = lista->value();
    cambiarIdioma(idioma);
    ManejadorDatos::Instance().establecerIDIOMA(idioma);
}

}  // namespace qm
