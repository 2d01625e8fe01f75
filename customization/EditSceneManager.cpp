/*
 * Runs the castle editor: it fills the item list for a category, applies the tapped item to the
 * selected slot or the scene background, and saves the result. A category button leads through
 * MarcarCategoria and CategoriaYaMostrada to ponerElementoTema, which gives each unlocked entry a
 * click listener; that listener reaches CambiarItem and then CambiarItemDe. Handlers learn which
 * button was tapped from the event system's current selection, so the selection has to be set
 * before they run. ActivePanel and btnCategoriaActual together remember which category button to
 * unmark next.
 */
#include "customization/EditSceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "customization/ObjectPooler.h"
#include "customization/botonSeleccion.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "game/EspaciosManager.h"
#include "game/MergeCat.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

constexpr std::string_view kPrefijoFondo = "fondo_";
// A slot's own children before a cat: a cat at 4 sits under the selection button, at 5 on top.
constexpr int kGatoBajoSeleccion = 4;
constexpr int kGatoEncima = 5;

// An item number as the game writes it: a few decimal digits, nothing else. Stored texts that
// end up in a resource path are held to this.
bool EsNumero(std::string_view texto) {
    return !texto.empty() && texto.size() <= 6 &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Clic() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
}

SceneObject* Seleccion(Engine& engine) {
    EventSystem* eventos = EventSystem::Of(engine);
    return eventos ? eventos->currentSelectedObject() : nullptr;
}

// A missing object or picture leaves things as they are, so an unassigned sprite never blanks a
// button.
void PonerSprite(SceneObject* objeto, const std::optional<Sprite>& sprite) {
    if (!objeto || !sprite) return;
    if (Image* imagen = objeto->GetComponent<Image>()) imagen->setSprite(sprite);
}

std::optional<Sprite> ImagenCategoria(std::string_view categoria, bool seleccionado) {
    botonSeleccion* imagenes = botonSeleccion::Instance();
    return imagenes ? imagenes->devolverBotonSeleccionado(categoria, seleccionado) : std::nullopt;
}

}  // namespace

void EditSceneManager::Awake() {
    current_ = this;
    EspaciosManager* espacios = espacioManager.get();
    if (!espacios) throw std::runtime_error("espacioManager es NULL :: Asignar en el inspector");
    // The slots must exist before the tag lookup below, which picks the slot selected at the
    // start.
    espacios->colocarEspacios();
    MostrarFondoGuardado();
    _GatoSeleccionado = engine().FindWithTag("EspacioSpawn");
    ObjetosEsticos = DatabaseManager::Instance().ObtenerObjetosEsteticos();
}

// --- the background ---

void EditSceneManager::MostrarFondoGuardado() {
    const std::string nombre = ManejadorDatos::Instance().obtenerFondoEscena();
    if (nombre.empty()) return;
    const std::string_view texto = nombre;
    // A stored "fondo_3" passes and gives "3"; the check keeps any other text out of the resource
    // path built in MostrarFondo.
    if (!texto.starts_with(kPrefijoFondo) || !EsNumero(texto.substr(kPrefijoFondo.size()))) {
        Log::Warning("fondo_escena no es un fondo, queda el de la escena: " + nombre);
        return;
    }
    MostrarFondo(nombre.substr(kPrefijoFondo.size()));
}

bool EditSceneManager::MostrarFondo(const std::string& numero) {
    Resources* resources = Resources::Of(engine());
    if (!resources) return false;
    const std::string ruta = "Sprites/Fondo/fondo_" + numero;
    const std::vector<Sprite> imagenes = resources->LoadAll(ruta);
    // With fewer than two pictures no layer is touched, and the false result keeps CambiarItemDe
    // from saving the choice.
    if (imagenes.size() < _Fondo.size()) {
        Log::Warning("El fondo no tiene sus dos imagenes, queda el de la escena: " + ruta);
        return false;
    }
    for (size_t i = 0; i < _Fondo.size(); ++i)
        if (Image* capa = _Fondo[i].get()) capa->setSprite(imagenes[i]);
    return true;
}

// --- categories ---

void EditSceneManager::MarcarCategoria(const std::string& categoria) {
    // The old button is unmarked while ActivePanel still names its category, since the picture is
    // looked up by that name. Tapping the same category again unmarks and then marks the same
    // button.
    if (SceneObject* anterior = btnCategoriaActual.get(); anterior && !ActivePanel.empty())
        PonerSprite(anterior, ImagenCategoria(ActivePanel, false));
    ActivePanel = categoria;
    SceneObject* boton = Seleccion(engine());
    btnCategoriaActual = boton && boton->name() != "ReiniciarJuegoBtn" ? boton : nullptr;
    PonerSprite(btnCategoriaActual.get(), ImagenCategoria(categoria, true));
}

// More than a query: a list that shows another category is hidden here. ConstruirPanelCategoria
// turns it back on before refilling it, while ConstruirPanelCategoriaColor leaves it hidden and
// shows the colour panel in its place.
bool EditSceneManager::CategoriaYaMostrada(const std::string& categoria) {
    SceneObject* lista = engine().FindWithTag(kTagPanelElemento);
    if (!lista) return false;
    // The pooler names the list "PANEL" plus the category, so "PANELcasa" contains "casa".
    if (lista->name().find(categoria) != std::string::npos) return true;
    lista->SetActive(false);
    return false;
}

void EditSceneManager::MarcarColores(bool mostrado) {
    const std::optional<Sprite>& imagen = mostrado ? imgColoresSeleccionado : imgColoresNormal;
    if (Image* tab = btnCategoriaColor.get(); tab && imagen) tab->setSprite(imagen);
}

void EditSceneManager::ConstruirPanelCategoria(const std::string& categoria) {
    Clic();
    MarcarCategoria(categoria);
    if (CategoriaYaMostrada(categoria)) return;
    if (SceneObject* colores = _PanelElementosColor.get()) colores->SetActive(false);
    MarcarColores(false);
    if (SceneObject* lista = _PanelElementos.get()) lista->SetActive(true);
    // Puts every entry away before the loop below asks for them; without it the entries of the
    // last category would still count as in use.
    if (ObjectPooler* pooler = objectPooler.get()) pooler->setParentName(categoria);
    Resources* resources = Resources::Of(engine());
    if (!resources) return;
    const std::vector<Sprite> imagenes =
        resources->LoadAll("Sprites/" + categoria + "/" + categoria);
    // The picture's position in the loaded set is the item number: the third house picture becomes
    // "casa_2".
    for (size_t i = 0; i < imagenes.size(); ++i)
        ponerElementoTema(categoria, static_cast<int>(i), imagenes[i]);
}

void EditSceneManager::ponerElementoTema(const std::string& categoria, int i,
                                         const Sprite& sprite) {
    ObjectPooler* pooler = objectPooler.get();
    SceneObject* entrada = pooler ? pooler->getPooledObject(categoria) : nullptr;
    if (!entrada) return;  // the pool is used up and may not grow: the item is left out
    entrada->setName("EditorItem_" + std::to_string(i));
    Button* boton = entrada->GetComponentInChildren<Button>(true);
    if (!boton) return;
    const std::string nombre = categoria + "_" + std::to_string(i);
    boton->object().setName(nombre);
    // Entries are reused, so a listener left from the last category would still run beside the new
    // one.
    boton->onClick().RemoveAllListeners();
    boton->setInteractable(categoria != "castillo" || LlevaCastillo(_GatoSeleccionado.get()));
    const auto fila = std::find_if(ObjetosEsticos.begin(), ObjetosEsticos.end(),
                                   [&](const ObjetoEstetico& o) { return o.nombre == nombre; });
    // An item with no row, or one not unlocked, stops here: it keeps the blank picture from the
    // pool and has no listener, so a tap on it applies nothing.
    if (fila == ObjetosEsticos.end() || !fila->desbloqueado) return;
    if (Image* imagen = boton->GetComponent<Image>()) imagen->setSprite(sprite);
    // The listener holds a copy of the category and looks the editor up when clicked, so it keeps
    // no pointer to this object.
    boton->onClick().AddListener([categoria] {
        if (EditSceneManager* editor = EditSceneManager::current()) editor->CambiarItem(categoria);
    });
}

void EditSceneManager::ConstruirPanelCategoriaColor(const std::string& categoria) {
    Clic();
    MarcarCategoria(categoria);
    // Set before the early return, so the target changes even when CategoriaYaMostrada ends the
    // call.
    _EsCamaoFondo = categoria;
    if (CategoriaYaMostrada(categoria)) return;
    if (SceneObject* colores = _PanelElementosColor.get()) colores->SetActive(true);
    MarcarColores(true);
}

void EditSceneManager::AbrirColores() {
    // The target's button is selected first because MarcarCategoria marks whatever is selected at
    // that moment. Any target other than "fondoCasa" falls to the bed's button.
    SceneObject* boton = (_EsCamaoFondo == "fondoCasa" ? btnFondoCasa : btnCama).get();
    if (EventSystem* eventos = EventSystem::Of(engine())) eventos->SetSelected(boton);
    ConstruirPanelCategoriaColor(_EsCamaoFondo);
}

// --- applying an item ---

void EditSceneManager::CambiarItem(const std::string& categoria) {
    if (Resources* resources = Resources::Of(engine())) resources->ReleaseUnused();
    SceneObject* boton = Seleccion(engine());
    if (!boton) return;
    CambiarItemDe(categoria, boton->name());
}

void EditSceneManager::CambiarItemDe(const std::string& categoria, const std::string& nombreBoton) {
    const std::string prefijo = categoria + "_";
    const std::string_view nombre = nombreBoton;
    // For category "casa", "casa_12" gives "12", while "fondo_3" or "casa_x" is ignored. This
    // keeps the number in the resource paths below to digits.
    if (!nombre.starts_with(prefijo) || !EsNumero(nombre.substr(prefijo.size()))) return;
    const std::string numero = nombreBoton.substr(prefijo.size());

    if (categoria == "fondo") {
        if (!MostrarFondo(numero)) return;
        Clic();
        ManejadorDatos::Instance().guardarFondoEscena(nombreBoton);
        // Written now, not at the next pause: a choice the player saw must survive a kill.
        engine().preferences().Save();
        return;
    }

    SceneObject* espacio = _GatoSeleccionado.get();
    if (!espacio) return;
    // Stays null when the slot has no such part or may not carry a castle; the method then ends
    // without a change or a save.
    SceneObject* objetivo = nullptr;
    if (categoria == "castillo") {
        if (LlevaCastillo(espacio))
            if (SceneObject* casa = espacio->FindChild("casa"))
                objetivo = casa->FindChild("castillo");
    } else {
        objetivo = espacio->FindChild(categoria);
    }
    Image* imagen = objetivo ? objetivo->GetComponent<Image>() : nullptr;
    if (!imagen) return;
    // The slot layout reads the item number back from the picture's name, so the name stays
    // even when the art is missing.
    Sprite sprite;
    if (Resources* resources = Resources::Of(engine()))
        if (auto cargado = resources->LoadSprite("Sprites/" + categoria + "/" + prefijo + numero))
            sprite = *cargado;
    sprite.name = prefijo + numero;
    imagen->setSprite(sprite);
    Clic();
    GuardarEspacios();
}

// --- the selected slot ---

bool EditSceneManager::LlevaCastillo(const SceneObject* espacio) {
    // Castle ornaments crown the castle: only the last four slots carry one.
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    const int n = spawn ? static_cast<int>(spawn->Espacios().size()) : 0;
    // Sibling indexes start at 0: with 12 slots the test is index > 7, which leaves 8, 9, 10 and
    // 11.
    return espacio && espacio->siblingIndex() > n - 5;
}

void EditSceneManager::ActualizarCastillos() {
    SceneObject* lista = _PanelElementos.get();
    // The exact name shows that the list holds castle entries; for other categories the buttons
    // stay usable whatever slot is selected.
    if (!lista || !lista->activeSelf() || lista->name() != "PANELcastillo") return;
    const bool admite = LlevaCastillo(_GatoSeleccionado.get());
    for (Button* boton : lista->GetComponentsInChildren<Button>()) boton->setInteractable(admite);
}

void EditSceneManager::PonerImagen(SceneObject* espacio, const std::optional<Sprite>& imagen) {
    if (!espacio) return;
    if (SceneObject* boton = espacio->FindChild("btnSeleccionado"))
        if (Image* img = boton->GetComponent<Image>()) img->setSprite(imagen);
}

void EditSceneManager::seleccionarGato() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->EsPanelEditSceneActivo()) return;
    SceneObject* boton = Seleccion(engine());
    if (!boton || boton->name() != "btnSeleccionado") return;
    SceneObject* espacio = boton->parent();
    if (!espacio || !espacio->CompareTag("EspacioSpawn")) return;
    // The old slot loses its mark before the new one gets it, so tapping the slot already selected
    // leaves it marked.
    PonerImagen(_GatoSeleccionado.get(), _imgMask);
    PonerImagen(espacio, _imgSeleccionada);
    _GatoSeleccionado = espacio;
    ActualizarCastillos();
}

void EditSceneManager::MoverGatos(int indice) {
    for (SceneObject* gato : engine().FindAllWithTag(MergeCat::kTagGato)) {
        // A cat being dragged hangs above the grid, not in a slot: it goes back by itself.
        SceneObject* espacio = gato->parent();
        if (espacio && espacio->CompareTag("EspacioSpawn")) gato->SetSiblingIndex(indice);
    }
}

void EditSceneManager::PonerImagenGatoSeleccionado() {
    // The labels hidden here are remembered, so leaving turns on exactly these again.
    Ganancia.clear();
    for (SceneObject* etiqueta : engine().FindAllWithTag(kTagGanancia)) {
        Ganancia.emplace_back(etiqueta);
        etiqueta->SetActive(false);
    }
    MoverGatos(kGatoBajoSeleccion);
    PonerImagen(_GatoSeleccionado.get(), _imgSeleccionada);
}

void EditSceneManager::QuitarImagenGatoSeleccionado() {
    for (const Handle<SceneObject>& etiqueta : Ganancia)
        if (SceneObject* e = etiqueta.get()) e->SetActive(true);
    Ganancia.clear();
    MoverGatos(kGatoEncima);
    PonerImagen(_GatoSeleccionado.get(), _imgMask);
}

void EditSceneManager::quitarPonerImgGatoSeleccionado() {
    SceneObject* espacio = _GatoSeleccionado.get();
    SceneObject* boton = espacio ? espacio->FindChild("btnSeleccionado") : nullptr;
    Image* img = boton ? boton->GetComponent<Image>() : nullptr;
    if (!img) return;
    // A picture that is absent or is not the selected one counts as unmarked, so the first call
    // then marks the slot. On a marked slot, two calls in a row bring the mark back.
    const bool marcado = img->sprite() && _imgSeleccionada && *img->sprite() == *_imgSeleccionada;
    img->setSprite(marcado ? _imgMask : _imgSeleccionada);
}

void EditSceneManager::GuardarEspacios() {
    if (EspaciosManager* espacios = espacioManager.get()) espacios->guardarEspacios();
}

}  // namespace qm
