/*
 * Start collects the tile images into piezasPuzzle and then sets their visibility from the
 * database, in that order because the second step looks tiles up by index. A piece handed over
 * later gets its tile shown again with a tap listener, and the tap leads to DesbloquearPieza,
 * which plays the reveal and hides the tile after a delay. Lookups by position go through Pieza,
 * so a bad position logs a warning and changes nothing.
 */
#include "minigames/PuzzleManager.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "persistence/DatabaseManager.h"
#include "ui/AudioManager.h"

namespace qm {

void PuzzleManager::Awake() {
    if (!ClaimInstance()) return;
    if (!puzzlePanel) Log::Error("puzzlePanel es NULL :: Asignar en el inspector");
}

void PuzzleManager::Start() {
    ReunirPiezas();
    ColocarPiezasDesbloqueadas();
}

void PuzzleManager::ReunirPiezas() {
    piezasPuzzle.clear();
    if (!puzzlePanel) return;
    // The panel is shut at scene start: its tiles are found hidden or not.
    for (Image* img : puzzlePanel->GetComponentsInChildren<Image>(true))
        piezasPuzzle.push_back(img);
}

Image* PuzzleManager::Pieza(int posicion) const {
    // Checked before the cast to size_t, which would turn -1 into a huge index. Without a panel
    // the list is empty and each position fails here.
    if (posicion < 0 || posicion >= static_cast<int>(piezasPuzzle.size())) {
        Log::Warning("PuzzleManager: no hay pieza " + std::to_string(posicion));
        return nullptr;
    }
    return piezasPuzzle[static_cast<size_t>(posicion)].get();
}

void PuzzleManager::ColocarPiezasDesbloqueadas() {
    for (const PiezaPuzzle& pieza : DatabaseManager::Instance().ObtenerPiezasPuzzle())
        if (Image* tile = Pieza(pieza.posicion)) tile->object().SetActive(!pieza.desbloqueado);
}

void PuzzleManager::HacerPiezaDesbloqueabe(int posicion) {
    Image* tile = Pieza(posicion);
    if (!tile) return;
    // Recorded only once the tile is found, so a position without a tile never enters the list.
    piezasPorRevelar_.push_back(posicion);
    SceneObject& o = tile->object();
    o.SetActive(true);
    if (Animator* a = o.GetComponent<Animator>()) a->SetTrigger("selected");
    Button* boton = o.GetComponent<Button>();
    if (!boton) boton = &o.AddComponent<Button>();
    boton->setInteractable(true);
    // Clearing first leaves one listener on the tile, even if the same piece is handed over twice.
    boton->onClick().RemoveAllListeners();
    boton->onClick().AddListener([this, posicion] { DesbloquearPieza(posicion); });
}

void PuzzleManager::DesbloquearPieza(int posicion) {
    Image* tile = Pieza(posicion);
    if (!tile) return;
    SceneObject& o = tile->object();
    Button* boton = o.GetComponent<Button>();
    // A second tap during the reveal starts nothing more.
    if (!boton || !boton->interactable()) return;
    boton->setInteractable(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    if (ParticleEffect* efecto = particleSystemPuzzle.get()) {
        efecto->AttachTo(o, {0, 0, 0});
        efecto->Play();
    }
    if (Animator* a = o.GetComponent<Animator>()) a->SetTrigger("destruir");
    // The callback runs a second later, when the tile may no longer exist, so it holds a handle
    // and checks it instead of keeping the raw pointer.
    Handle<SceneObject> pieza = &o;
    Invoke(
        [this, pieza] {
            // One effect serves all tiles. If another tile was tapped during the wait, the effect
            // already hangs under that one, and the parent test below leaves it there.
            SceneObject* t = pieza.get();
            if (!t) return;
            // The effect flies on from a tile that goes: it returns to the panel first.
            if (ParticleEffect* efecto = particleSystemPuzzle.get())
                if (efecto->object().parent() == t && puzzlePanel)
                    efecto->AttachTo(*puzzlePanel->parent(), {0, 0, 0});
            if (Button* b = t->GetComponent<Button>()) {
                b->setInteractable(false);
                b->onClick().RemoveAllListeners();
            }
            t->SetActive(false);
        },
        kEsperaRevelar);
}

}  // namespace qm
