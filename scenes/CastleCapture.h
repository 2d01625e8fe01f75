#pragma once
// The screenshot panel's controls (take, save, share, GIF) and the GIF message banner, with
// the components that run them.

namespace qm {

class SceneObject;
class UIManager;

namespace castle {

// Fills the screenshot panel of `ui` and adds the capture components under `canvas`.
void BuildCapture(SceneObject& canvas, UIManager& ui);

}  // namespace castle
}  // namespace qm
