/*
 * Turns stored slot rows into scene objects and reads the scene back into rows. colocarEspacios
 * creates one object per row, agregarEspacio appends one and settles which house carries a castle,
 * and guardarEspacios rebuilds the rows from what the objects show. Picture names double as stored
 * data, so a name written by MostrarImagen must stay readable for NumeroDeImagen. SpawnCatManager
 * keeps its own slot list, which has to be refreshed after a slot is added and before anything is
 * saved.
 */
#include "game/EspaciosManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/ItemsGato.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {
// Place among the house's children, given to new and moved castles alike so that both end up in
// the same child order.
constexpr int kIndiceCastilloEnCasa = 4;
const Vec3 kPosicionCastillo{0, 224, 0};

// Throws instead of returning null, which lets callers use the reference unchecked; a slot
// template without the named child fails here with both names in the message.
SceneObject& Hijo(SceneObject& espacio, std::string_view nombre) {
    SceneObject* hijo = espacio.FindChild(nombre);
    if (!hijo) throw std::runtime_error(espacio.name() + " no tiene " + std::string(nombre));
    return *hijo;
}

Image& ImagenDe(SceneObject& objeto) {
    Image* image = objeto.GetComponent<Image>();
    if (!image) throw std::runtime_error(objeto.name() + " no tiene imagen");
    return *image;
}

// Shows the packaged picture `ruta`; the picture keeps its name even when the art is missing,
// because the slot's house and castle numbers are read back from it.
void MostrarImagen(Engine& engine, SceneObject& objeto, const std::string& ruta,
                   const std::string& nombre) {
    // Stays a default sprite when there is no Resources or the load fails; only the name is filled
    // in then.
    Sprite sprite;
    if (Resources* resources = Resources::Of(engine)) {
        if (auto cargado = resources->LoadSprite(ruta)) sprite = *cargado;
    }
    sprite.name = nombre;
    ImagenDe(objeto).setSprite(sprite);
}

// The number in the name of the picture an image shows ("casa_12" is house 12).
int NumeroDeImagen(Image& image, std::string_view prefijo) {
    if (!image.sprite()) throw std::runtime_error("La imagen no tiene " + std::string(prefijo));
    const std::string& nombre = image.sprite()->name;
    // From position 0, rfind can match only at the very start, so this is a prefix test. For
    // "casa_12" the rest is "12"; a rest that does not start with a number makes stoi throw.
    if (nombre.rfind(prefijo, 0) != 0)
        throw std::runtime_error("Nombre de imagen inesperado: " + nombre);
    return std::stoi(nombre.substr(prefijo.size()));
}
}  // namespace

SceneObject& EspaciosManager::NuevoEspacio(int indice) {
    if (!_PrefabEspacio)
        throw std::runtime_error("_PrefabEspacio es NULL :: Asignar en el inspector");
    SceneObject* espacio = engine().Instantiate(*_PrefabEspacio, _PanelEspacios.get());
    espacio->setName(NombreEspacio(indice));
    return *espacio;
}

SceneObject& EspaciosManager::NuevoCastillo(SceneObject& casa) {
    if (!_PrefabCastillo)
        throw std::runtime_error("_PrefabCastillo es NULL :: Asignar en el inspector");
    SceneObject* castillo = engine().Instantiate(*_PrefabCastillo, &casa);
    castillo->SetSiblingIndex(kIndiceCastilloEnCasa);
    castillo->setName("castillo");
    return *castillo;
}

void EspaciosManager::colocarEspacios() {
    EspaciosJuego = DatabaseManager::Instance().ObtenerEspaciosjuego();
    int i = 0;
    for (const EspacioJuego& fila : EspaciosJuego) {
        // The name comes from the row's place in the result, not from a field of the row.
        SceneObject& espacio = NuevoEspacio(i);
        SceneObject& casa = Hijo(espacio, "casa");
        const std::string numeroCasa = std::to_string(fila.numeroCasa);
        MostrarImagen(engine(), casa, "Sprites/casa/casa_" + numeroCasa, "casa_" + numeroCasa);
        ImagenDe(Hijo(espacio, "fondoCasa")).setColor(fila.colorFondoCasa());
        ImagenDe(Hijo(espacio, "cama")).setColor(fila.colorCama());
        // A negative number marks a slot without a castle; guardarEspacios writes -1 for those.
        if (fila.numeroCastillo >= 0) {
            SceneObject& castillo = NuevoCastillo(casa);
            const std::string numero = std::to_string(fila.numeroCastillo);
            MostrarImagen(engine(), castillo, "Sprites/Castillo/castillo_" + numero,
                          "castillo_" + numero);
        }
        ++i;
    }
    if (EspaciosJuego.size() == kMaximoEspacios) {
        if (SceneObject* boton = AgregarEspacioButton.get()) boton->SetActive(false);
    }
}

void EspaciosManager::agregarEspacio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    if (!spawn) throw std::runtime_error("SpawnCatManager no está en la escena");
    // With 15 slots the test lets the 16th be built; with 16 nothing more happens.
    if (spawn->Espacios().size() > kMaximoEspacios - 1) return;
    SceneObject* panel = _PanelEspacios.get();
    if (!panel) throw std::runtime_error("_PanelEspacios es NULL :: Asignar en el inspector");
    // Read before the new slot exists, so c is the new slot's own index as well as the old count.
    const int c = panel->childCount();
    SceneObject& nuevo = NuevoEspacio(c);
    SceneObject& casaNueva = Hijo(nuevo, "casa");
    // With c = 3 the fourth slot still gets a castle of its own. With c = 4 the castle of slot 0
    // moves to slot 4, which leaves castles on slots 1 to 4.
    if (c - kEspaciosConCastillo < 0) {
        NuevoCastillo(casaNueva);
    } else {
        SceneObject* anterior = panel->GetChild(c - kEspaciosConCastillo);
        Log::Info(anterior->name());
        SceneObject* castillo = Hijo(*anterior, "casa").FindChild("castillo");
        if (!castillo) throw std::runtime_error(anterior->name() + " no tiene castillo");
        // The parent changes first, because the local position and the sibling index set next are
        // relative to it.
        castillo->SetParent(&casaNueva);
        castillo->setLocalPosition(kPosicionCastillo);
        castillo->SetSiblingIndex(kIndiceCastilloEnCasa);
    }
    // Brings the new slot into SpawnCatManager's list; the count below and the save at the end
    // both work from that list.
    spawn->BuscarEspacios();
    if (spawn->Espacios().size() == kMaximoEspacios) {
        if (SceneObject* boton = AgregarEspacioButton.get()) boton->SetActive(false);
    }
    // A slot paid for with an ad is part of the board: it is written at once, not at the
    // next pause.
    if (GameManager* game = GameManager::Instance()) game->GuardarTablero();
}

void EspaciosManager::guardarEspacios() {
    SpawnCatManager* spawn = SpawnCatManager::Instance();
    if (!spawn) return;
    const auto& espacios = spawn->Espacios();
    const int n = static_cast<int>(espacios.size());
    std::vector<EspacioJuego> filas;
    // Shares its indexes with the slot list, so gatos[i] belongs to espacios[i].
    const std::vector<int> gatos = spawn->GatosParaGuardar();
    for (int i = 0; i < n; ++i) {
        SceneObject* espacio = espacios[i].get();
        if (!espacio) continue;
        const int idGato = gatos[i];
        SceneObject& casa = Hijo(*espacio, "casa");
        const int numeroCasa = NumeroDeImagen(ImagenDe(casa), "casa_");
        int numeroCastillo = -1;
        // With n = 6, siblings 2 to 5 must carry a castle; with four slots or fewer, every one
        // must. A missing castle throws before any row is written.
        if (espacio->siblingIndex() >= n - kEspaciosConCastillo) {
            SceneObject* castillo = casa.FindChild("castillo");
            if (!castillo) throw std::runtime_error(espacio->name() + " no tiene castillo");
            numeroCastillo = NumeroDeImagen(ImagenDe(*castillo), "castillo_");
        }
        filas.emplace_back(idGato, i, numeroCasa, ImagenDe(Hijo(*espacio, "fondoCasa")).color(),
                           ImagenDe(Hijo(*espacio, "cama")).color(), numeroCastillo);
    }
    DatabaseManager::Instance().InsertarEspaciojuego(filas);
}

void EspaciosManager::OnApplicationPause(bool) {
    guardarEspacios();
}

}  // namespace qm
