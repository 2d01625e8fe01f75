#pragma once
// Wires the game into an engine: scenes by build index, templates, execution order.

namespace qm {
class Engine;

// Registers every scene and template and the execution order, without loading a scene.
void RegisterGame(Engine& engine);
// RegisterGame, then loads the castle scene.
void SetUpGame(Engine& engine);
}  // namespace qm
