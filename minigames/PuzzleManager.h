#pragma once
// The puzzle picture, won piece by piece from the lucky machine. For now it holds what the
// machine hands over: the picture of a piece (shown as the prize) and the pieces won in a
// purchase, in the order won, ready to be revealed once the puzzle view has its tiles.

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"

namespace qm {

class PuzzleManager final : public Component, public SceneSingleton<PuzzleManager> {
public:
    // The picture of a piece, set in the scene.
    std::optional<Sprite> piezaSprite;
    const std::optional<Sprite>& PiezaSprite() const { return piezaSprite; }

    void Awake() override { ClaimInstance(); }

    // Piece `posicion` (0..89) was won: it waits in the puzzle view for the player's tap. The
    // database already holds it as unlocked.
    void HacerPiezaDesbloqueabe(int posicion) { piezasPorRevelar_.push_back(posicion); }
    // The pieces waiting to be revealed, in the order they were handed over.
    const std::vector<int>& PiezasPorRevelar() const { return piezasPorRevelar_; }

private:
    std::vector<int> piezasPorRevelar_;
};

}  // namespace qm
