#pragma once
// The cat album: one tile per cat of the catalogue. Cats up to the highest one reached show
// their picture and name and open the info panel; the others are masked and read "?????".
// The info panel shows a still copy of the cat wearing its unlocked items, each item's
// progress and bonus, and the cat's total; its item buttons preview an item on or off the
// copy without storing anything.
//
// The bonus figures are the album's own display (multiplier x progress per item); earnings
// count the multipliers of unlocked items only.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

class AlbumManager final : public Component, public SceneSingleton<AlbumManager> {
public:
    static constexpr int kGatos = 50;
    static constexpr int kItems = 3;
    static inline const std::string kNombreOculto = "?????";
    static constexpr double kEsperaCerrar = 0.5;

    // --- set in the scene ---
    // One tile: a child "Cat Image" (an image) with a child "Cat Image Mask", and a text.
    const Template* gatitoPrefab = nullptr;
    Handle<SceneObject> GatitoPadrePanel;  // the grid the tiles go in
    Handle<SceneObject> InfoCatPanel;
    Handle<SceneObject> InfoCatImage;  // where the large picture is placed
    Handle<Text> catNameText;
    Handle<Text> infoCatText;  // the total bonus line
    // Entry n - 1 belongs to the item named "item_" n.
    std::array<Handle<Button>, kItems> itemsButton;
    std::array<Handle<Text>, kItems> itemsText;
    std::array<Handle<Text>, kItems> infoItemsText;
    std::array<Handle<Image>, kItems> itemsProgressBarFill;
    std::optional<Sprite> spriteBloqueado;  // the picture of an item not yet unlocked
    Color colorUnSelected{250 / 255.0f, 227 / 255.0f, 1, 1};
    Color colorSelected{228 / 255.0f, 121 / 255.0f, 250 / 255.0f, 1};

    // --- at run time ---
    Handle<SceneObject> GatoSeleccionado;    // the still copy the info panel shows
    std::vector<Handle<Text>> listaNombres;  // the name text of each tile, by cat number

    void Awake() override;
    void Start() override;

    // Builds the grid; runs once, at first activation.
    void colocarGatitosDesbloqueados();
    // Cat `i` was reached for the first time: its tile shows its name and opens.
    void agregarGatito(int i);
    // Writes the current language's names into the tiles of every reached cat. Tiles not
    // built yet are skipped.
    void cambiarNombreGatitos();
    // Opens the info panel on cat `posicionGatito`.
    void abrirPanelGatito(int posicionGatito);
    // Shows or hides item `index` on the copy the panel shows; nothing is stored.
    void quitarPonerObjeto(int index);
    void CerrarInfoCatPanel();

    // The still copy's item `index` is shown.
    bool ItemVisible(int index) const;
    // A number as the album shows it: up to 15 significant digits, so 0.2 x 3 reads 0.6.
    static std::string Numero(double valor);

private:
    std::string NombreGato(int i) const;
    void HacerClickeable(SceneObject& tile, int numero);
    Routine RutinaAgrandar(Handle<SceneObject> copia);
    Routine RutinaCerrarInfoCatPanel();

    RoutineId cierre_{};
    bool cerrando_ = false;
};

}  // namespace qm
