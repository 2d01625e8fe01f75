#pragma once
// Owns the list of castle slots and puts new cats into them: free from the new-cat button
// once its fill timer is full, or bought in the shop. A slot is free when it has exactly its
// 5 own children; a placed cat is one more child. A cat a finger is dragging still owns its
// slot: nothing is placed there and the board is saved with it.

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"

namespace qm {

class RutinaRellenoNuevoGato;

class SpawnCatManager final : public Component, public SceneSingleton<SpawnCatManager> {
public:
    static constexpr int kHijosPropiosEspacio = 5;

    // Scene references.
    Handle<SceneObject> _baseGato;
    Handle<RutinaRellenoNuevoGato> _rutinaRellenoNuevoGato;
    const Template* GananciaPrefab = nullptr;  // the earnings label put on every placed cat

    std::vector<Handle<SceneObject>>& Espacios() { return _espacios; }
    void setEspacios(std::vector<Handle<SceneObject>> espacios) { _espacios = std::move(espacios); }
    SceneObject* BaseGato() const { return _baseGato.get(); }

    void Awake() override;
    void Start() override;

    // The slot list = every active object tagged "EspacioSpawn", in hierarchy order.
    void BuscarEspacios();
    // The new-cat button.
    void SpawnNewCat();
    // Places a bought cat; false (with the no-space message) when no slot is free.
    bool BuyNewCat(int numeroGato);
    // Shows the cat's unlocked items and attaches its earnings label.
    void MostrarOcultarItems(SceneObject& cat, int idGato);
    // Shows item `idObjeto` on every board cat of number `idGato`.
    void MostrarItemDesbloqueadoEnTodosLosGatos(int idGato, int idObjeto);
    // The spawn period gets one second shorter.
    void RestarUnSegundoBotonSpawnCat();

    // The first slot with no cat, none being dragged out of it; nullptr when all are taken.
    SceneObject* ObtenerSiguienteEspacioDisponible() const;
    // Per entry of the slot list, the cat number to save there: its placed cat (one that is
    // not being destroyed), the cat a finger is dragging out of it, or a stored cat that could
    // not be placed at start-up (kept until a cat takes the slot); -1 when it is empty.
    std::vector<int> GatosParaGuardar();
    // A stored cat that cannot be placed in slot `posicion`: the slot stays empty on screen,
    // and its saved number stays as it is until a cat takes the slot.
    void ConservarGatoIlegible(int posicion, int numeroGato);
    void ReiniciarConteo();
    void ActualizarSegundosSpawnCat();

private:
    SceneObject& ColocarGato(SceneObject& espacio, int numeroGato);
    void SinEspacio();
    // The slots that cats being dragged belong to, with their cat numbers.
    std::map<const SceneObject*, int> GatosArrastrados() const;

    std::vector<Handle<SceneObject>> _espacios;
    std::map<int, int> gatosIlegibles_;  // slot position -> stored cat number
};

}  // namespace qm
