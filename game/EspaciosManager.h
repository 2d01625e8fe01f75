#pragma once
// Builds the castle slots from their database rows, adds one slot at a time (up to 16) and
// writes every slot's look and cat back. A slot's look is its house picture, the colours of
// its house background and bed, and on the last four slots a castle ornament on the house.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "persistence/EspacioJuego.h"

namespace qm {

class EspaciosManager final : public Component {
public:
    static constexpr int kMaximoEspacios = 16;
    static constexpr int kEspaciosConCastillo = 4;

    // Scene references.
    Handle<SceneObject> _PanelEspacios;  // the grid whose children are the slots, in order
    const Template* _PrefabEspacio = nullptr;
    const Template* _PrefabCastillo = nullptr;
    Handle<SceneObject> AgregarEspacioButton;

    std::vector<EspacioJuego> EspaciosJuego;  // the rows read at build time

    // Builds the slots; run once per scene load by the castle editor's creation step.
    void colocarEspacios();
    // Adds one slot (after a watched ad); the castles move up to stay on the last four.
    void agregarEspacio();
    // Writes every slot to the database.
    void guardarEspacios();

    void OnApplicationPause(bool paused) override;

    static std::string NombreEspacio(int indice) { return "Espacio_" + std::to_string(indice); }

private:
    SceneObject& NuevoEspacio(int indice);
    SceneObject& NuevoCastillo(SceneObject& casa);
};

}  // namespace qm
