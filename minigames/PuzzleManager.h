#pragma once
// The puzzle picture, won piece by piece from the lucky machine. Ninety cover tiles lie over
// the picture, one per piece; a piece the player owns has no tile. A piece won in this scene
// keeps its tile, pulsing, until the player taps it: the tile then plays its reveal and is
// gone for good. The database is never written here: the machine unlocked the piece when it
// drew it, so a reload shows every won piece uncovered, tapped or not.

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"

namespace qm {

class PuzzleManager final : public Component, public SceneSingleton<PuzzleManager> {
public:
    static constexpr int kPiezas = 90;
    static constexpr double kEsperaRevelar = 1.0;

    // Set in the scene. `puzzlePanel` holds the cover tiles and nothing else that has an
    // image: its images in hierarchy order are the tiles of pieces 0 to 89.
    Handle<SceneObject> puzzlePanel;
    std::optional<Sprite> piezaSprite;  // the picture of a piece, shown as the prize
    Handle<ParticleEffect> particleSystemPuzzle;
    const std::optional<Sprite>& PiezaSprite() const { return piezaSprite; }

    // Taken at first activation; entry k is the cover tile of piece k.
    std::vector<Handle<Image>> piezasPuzzle;

    void Awake() override;
    void Start() override;

    // Shows the tile of every locked piece and hides the tile of every unlocked one.
    void ColocarPiezasDesbloqueadas();
    // Piece `posicion` (0..89) was won: its tile pulses and waits for the player's tap.
    void HacerPiezaDesbloqueabe(int posicion);
    // The tap on a waiting tile: the reveal plays and the tile goes one second later.
    void DesbloquearPieza(int posicion);

    // The pieces handed over in this scene, in the order they were handed over.
    const std::vector<int>& PiezasPorRevelar() const { return piezasPorRevelar_; }

private:
    Image* Pieza(int posicion) const;
    void ReunirPiezas();

    std::vector<int> piezasPorRevelar_;
};

}  // namespace qm
