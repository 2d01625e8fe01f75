#pragma once
// The puzzle panel's content: the picture under its ninety cover tiles ("PuzzleTile_k", laid
// out nine across, ten down, piece 0 top left), the reveal effect, and the PuzzleManager that
// shows, pulses and removes the tiles.

namespace qm {

class SceneObject;

namespace castle {

// Fills the puzzle panel's content area `contenido` and adds the scene's PuzzleManager.
void BuildPuzzle(SceneObject& contenido);

}  // namespace castle
}  // namespace qm
