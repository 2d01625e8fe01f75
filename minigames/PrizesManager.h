#pragma once
// The lucky machine: spins bought with diamonds, one for 50 or eleven for 500. Each spin draws
// a prize kind, picks one prize of that kind the player can still gain, writes it into the
// database at once, and shows it in the shared reward panel in two steps: the closed capsule,
// then (after the claim button) the prize. A kind with nothing left drops out of the draw until
// the castle scene loads again; when nothing is left at all, the spins not shown are paid back.
// Puzzle pieces won in a purchase go to the puzzle when the purchase ends.
//
// Every draw comes from the engine's random source, so a seeded run repeats exactly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"

namespace qm {

class Image;
class Text;

class PrizesManager final : public Component, public SceneSingleton<PrizesManager> {
public:
    // Prize kinds: draw results and, for the cosmetic ones, `categoria` of ObjetoEstetico.
    static inline const std::string CAT_ITEM = "cat_item";
    static inline const std::string CAT_HOUSE = "casa";
    static inline const std::string BACKGROUND = "fondo";
    static inline const std::string CASTLE = "castillo";
    static inline const std::string UPGRADE = "upgrade";
    static inline const std::string PUZZLE = "puzzle";

    // Prices in diamonds.
    static constexpr int precioOneRoll = 50;
    static constexpr int precioOnceRoll = 500;
    static constexpr int kRollsOnce = 11;
    // Spin attempts of one purchase (re-draws after a dropped kind included) before it gives up.
    static constexpr int kIntentosMaximos = 100;

    // The kinds still in the draw, in their fixed order; filled when the machine starts.
    std::vector<std::string> itemsLuckyMachine;
    // Spins of the current purchase still to be shown.
    int NumRolls = 0;
    // Spin attempts since the last purchase.
    int counter = 0;
    // A puzzle piece was won in the current purchase; `piezasPuzzle` holds them in order won.
    bool huboPuzle = false;
    std::vector<int> piezasPuzzle;

    // The closed capsule of each kind, set in the scene: 0 cat item, 1 house, 2 background,
    // 3 castle, 4 puzzle piece, 5 upgrade.
    std::vector<Sprite> BallSprite;
    // The cat a won item is shown on, under the prize picture (set in the scene).
    Handle<Image> gatoDelPremio;
    // Shows which prize of a bundle the panel is on ("3/11"); hidden for a single spin.
    Handle<Text> contadorPremios;

    void Awake() override;
    void Start() override;

    // The two purchase buttons. A purchase is refused while spins of an earlier one are still
    // being shown.
    void ComprarOneRollLuckyMachine();
    void ComprarOnceRollLuckyMachine();
    // One spin; the claim button calls it between the spins of a bundle.
    void girarLuckyMachine();

    // Show the closed capsule of a prize already written to the database.
    void ColocarSprite(const std::string& nombre, const std::string& categoria);
    void ColocarSpriteItemGato(int idGato, const std::string& nombreObjeto);
    void ColocarSpriteUpgrade(int idUpgrade);
    void ColocarSpritePiezaPuzzle(int posicion);
    // Reveal the prize behind the capsule and bind what the claim button does next.
    void mostrarRegalo();
    void mostrarRegaloPuzzle();
    // Close the reward panel and hand the pieces won to the puzzle, in the order won.
    void cerrarConPiezaPuzzle();
    // Pay back the spins not shown, at the purchase's own price per spin.
    void regresarGemas();

    // Whether spins of the current purchase are still to be shown.
    bool CompraEnCurso() const { return NumRolls > 0; }
    // Draws a kind still in the draw (itemsLuckyMachine must not be empty): a draw of a kind
    // that dropped out is drawn again.
    const std::string& SortearTipo();
    // The kind a draw r of 0..98 stands for: 45 cat item, 20 house, 10 puzzle, 10 castle,
    // 10 background, 4 upgrade (in 99).
    static const std::string& TipoDelSorteo(int r);
    // The index of the kind's capsule in BallSprite; -1 for an unknown kind.
    static int IndiceCapsula(std::string_view tipo);
    // The number after `prefijo` in `nombre` ("casa_12" after "casa_" is 12); -1 without one.
    static int NumeroTras(std::string_view nombre, std::string_view prefijo);

private:
    void Comprar(int precio, int rolls);
    // Gives one prize of `tipo`; false when the kind has nothing left.
    bool Entregar(const std::string& tipo);
    bool EntregarEstetico(const std::string& tipo);
    bool EntregarItemGato();
    bool EntregarUpgrade();
    bool EntregarPiezaPuzzle();
    // An index into `cantidad` (at least 1) candidates: 0 .. cantidad - 2, so the last one is
    // only given when it is the only one left.
    size_t ElegirCandidato(size_t cantidad);
    void MostrarCapsula(int indice, std::optional<Sprite> premio, bool esPuzzle);
    void Subtitulo(std::string texto);
    void NadaQueDar();
    // After a reveal: one spin less, and the claim button's next action.
    void TrasRevelar(bool siguePuzzle);
    void MostrarGatoDelPremio(bool mostrar);
    // The bundle's count for the capsule just shown, or nothing outside a bundle.
    void MostrarContador(bool mostrar);
    // Closes the reward panel; the cat under an item goes with the panel.
    void CerrarPanel();

    int gatoPremio_ = -1;     // the cat of the item behind the capsule; -1 for other prizes
    int precioPagado_ = 0;    // diamonds paid for the current purchase
    int rollsComprados_ = 0;  // spins it bought
    // Holds copies of cat templates, inactive, to read their item pictures.
    Handle<SceneObject> plantillas_;
};

}  // namespace qm
