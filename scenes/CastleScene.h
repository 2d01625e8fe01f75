#pragma once
// Scene 1, the castle: the heads-up bar with the balances and the coins-per-second line at
// the top, the castle of slots in the middle, the new-cat button with its fill timer and the
// other buttons at the bottom, and the managers that run the board.

namespace qm {

class Engine;

namespace castle {

constexpr int kCastleScene = 1;

// Builds the scene's objects; the templates must be registered first.
void BuildCastleScene(Engine& engine);
// Components whose creation and first activation must come before everyone else's.
void SetCastleExecutionOrder(Engine& engine);

}  // namespace castle
}  // namespace qm
