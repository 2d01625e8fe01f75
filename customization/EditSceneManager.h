#pragma once
// The castle editor. For now only its creation step, which has the slot layout build the
// castle slots; the editing itself comes with the editor screen.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace qm {

class EspaciosManager;

class EditSceneManager final : public Component {
public:
    // Scene references.
    Handle<EspaciosManager> espacioManager;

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
