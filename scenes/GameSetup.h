#pragma once
// Wires the game into an engine: scenes by build index, templates, execution order.

namespace qm {
class Engine;

// Registers every scene and template and loads the castle scene.
void SetUpGame(Engine& engine);
}  // namespace qm
