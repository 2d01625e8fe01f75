#pragma once
// The screen shown instead of the castle when the save cannot be used: it says, in the
// player's language, what happened and where the file (or its copy) is, and closes the game.
// It also writes one line saying the same to the log and ends the run with exit status 3, so
// a headless run reports it plainly.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "persistence/RevisionGuardado.h"

namespace qm {

class AvisoGuardado final : public Component {
public:
    static constexpr int kEstadoSalida = 3;

    RevisionGuardado revision;
    // Scene references.
    Handle<Text> titulo;  // what happened
    Handle<Text> texto;   // what the game did, before the path
    Handle<Text> ruta;    // the copy, the file or the folder
    Handle<Text> cierre;  // what the player can do
    Handle<Text> boton;   // the close button's label

    void Start() override;
    // The close button: the game ends.
    void Cerrar();
    // The path the screen shows: the copy when one was made, else the file or folder.
    const std::string& RutaMostrada() const;
};

}  // namespace qm
