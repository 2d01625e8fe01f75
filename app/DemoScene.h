#pragma once
// A small scene that shows the presentation layer at work (quillmoor --demo): a panel, a grid
// of buttons, texts in the six languages, a slider, a dropdown, an input field and an image
// that can be dragged around.

namespace qm {
class Engine;

void SetUpDemo(Engine& engine);
}  // namespace qm
