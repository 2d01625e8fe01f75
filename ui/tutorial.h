#pragma once
// The first-run tutorial. On the first run the settings panel opens by itself (the player can
// pick a language there); closing it opens this two-page panel: page 1 explains merging, page
// 2 giving cats up for adoption. The close button shows from the first visit of page 2 on, and
// closing stores that the tutorial was seen: it never shows again. An app closed before that
// shows the settings panel and the tutorial again at its next start.
//
// Every text is read from the current language when it is shown.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class tutorial final : public Component {
public:
    // Page indices, and the entries of their texts.
    static constexpr int MERGE = 0;
    static constexpr int DRAG = 1;

    // --- set in the scene ---
    Handle<Text> titulo;
    Handle<Text> texto1;
    std::array<Handle<SceneObject>, 2> cuadros;  // the page pictures, by page index
    Handle<SceneObject> btnCerrar;               // hidden until page 2 has been reached
    Handle<Button> btnCerrarSettings;            // the settings panel's close button
    Handle<SceneObject> panelTutorial;
    Handle<SceneObject> panelFondoTutorial;

    int counter = 0;  // the page shown

    // While the tutorial is pending: opens the settings panel, whose close button then opens
    // the tutorial.
    void Start() override;

    void abrirTutorial();
    void moverDerecha();
    void moverIzquierda();
    // Closes the tutorial for good.
    void cerrar();

    // Back (Escape) while the first-run flow is on screen; true when it took the press. On the
    // tutorial it does nothing (only its close button ends it); on the settings panel that
    // opens the tutorial it presses that panel's close button, so the tutorial opens next.
    bool Atras();

private:
    std::string Texto(int entrada) const;
    void Mostrar(const Handle<SceneObject>& objeto, bool visible);

    std::vector<ListenerId> agregados_;  // handlers added to btnCerrarSettings
};

}  // namespace qm
