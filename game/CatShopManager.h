#pragma once
// The cat shop: one entry per cat number from 0 up to the highest cat reached, each with the
// cat's picture, name and a buy button showing its price. A purchase places the cat in the
// first free slot and raises that cat's price by 15 %; a newly reached cat adds its entry.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"

namespace qm {

class CatShopManager final : public Component, public SceneSingleton<CatShopManager> {
public:
    // Children of an entry, by index.
    static constexpr int kHijoImagen = 0, kHijoNombre = 1, kHijoBoton = 2;

    // Scene references.
    Handle<SceneObject> shopGrid;
    const Template* catShopItemPrefab = nullptr;

    // Entry i is the entry of cat i.
    std::vector<Handle<SceneObject>> listaGatosEnLaTienda;
    double porcentajeMultiplicadorComprarGato = 0.15;

    // A buy button the coins cannot pay for looks dimmed (a press still says why).
    static constexpr Color kBotonSinMonedas{0.55f, 0.55f, 0.62f, 1};
    // How often, while the shop shows, the buttons follow the balance.
    static constexpr double kPeriodoAlcanzables = 0.25;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Dims the buy button of every entry whose price is above the coin balance and lights
    // the others; runs by itself while the shop shows.
    void MarcarAlcanzables();

    // Appends the entry of a newly reached cat.
    void agregarInstanciaParaComprar(int numeroGato);
    // Writes the current language's cat names into every entry.
    void ActualizarNombresGatos();
    // Writes every entry's stored price again (after the price upgrade changed them all).
    void ActualizarPrecios();
    void BuyCat(int numeroGato);

    // The name an entry gets, so scripts can reach cat k's buy button ("ShopItem_3/BuyButton").
    static std::string NombreEntrada(int numeroGato);

private:
    void SpawnShopItems();
    SceneObject* CrearEntrada(int numeroGato, bool numeroDeLaImagen);
    void ActualizarGatoTienda(int numeroGato);

    double siguienteMarca_ = 0;  // game time of the next MarcarAlcanzables while the shop shows
};

}  // namespace qm
