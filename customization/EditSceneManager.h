#pragma once
// The castle editor. For now only its creation step, which has the slot layout build the
// castle slots; the editing itself comes with the editor screen.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "persistence/ObjetoEstetico.h"

namespace qm {

class EspaciosManager;

class EditSceneManager final : public Component {
public:
    // Scene references.
    Handle<EspaciosManager> espacioManager;
    // The element panel of the editor (houses, castles or backgrounds to pick from).
    Handle<SceneObject> PanelElementos;

    // Every cosmetic item with its unlocked flag, as the editor lists them. The lucky machine
    // replaces it after it unlocks one, so the editor offers the new item.
    std::vector<ObjetoEstetico> ObjetosEsticos;

    // The live editor.
    static EditSceneManager* current() { return current_.get(); }
    SceneObject* GatoSeleccionado() const { return _GatoSeleccionado.get(); }

    void Awake() override;
    // A slot's selection button was pressed (the editor screen handles it).
    void seleccionarGato() {}

private:
    static inline Handle<EditSceneManager> current_;
    Handle<SceneObject> _GatoSeleccionado;
};

}  // namespace qm
