#pragma once
// Owns the list of castle slots and puts new cats into them: free from the new-cat button
// once its fill timer is full, or bought in the shop. A slot is free when it has exactly its
// 5 own children; a placed cat is one more child.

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

    SceneObject* ObtenerSiguienteEspacioDisponible() const;
    void ReiniciarConteo();
    void ActualizarSegundosSpawnCat();

private:
    SceneObject& ColocarGato(SceneObject& espacio, int numeroGato);
    void SinEspacio();

    std::vector<Handle<SceneObject>> _espacios;
};

}  // namespace qm
