#pragma once
// The screen that stands in for the castle when the save cannot be used.

namespace qm {
class Engine;

namespace castle {

// Looks at the save (DatabaseManager::RevisarGuardado) before the castle touches it. When it
// cannot be used, builds the screen that says so and returns true: the castle is not built,
// so nothing writes to the file.
bool BuildSaveProblemScreenIfNeeded(Engine& engine);

}  // namespace castle
}  // namespace qm
