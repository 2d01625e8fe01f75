#pragma once
// The first-run tutorial's panel (two pages, previous and next, a close button shown from page
// 2 on) over the shared backdrop, and the tap marker that follows the first finger.

namespace qm {

class SceneObject;
class UIManager;

namespace castle {

// Builds both under `canvas`: the panel just above the full-screen panels, the marker above
// everything. Call once the panels exist; the tutorial opens from the settings panel.
void BuildTutorial(SceneObject& canvas, UIManager& ui);

}  // namespace castle
}  // namespace qm
