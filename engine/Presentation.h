#pragma once
// Installs the presentation systems on an engine, in frame order: Input (start of frame),
// the UI EventSystem (after input), Resources, and the RenderSystem (layout and drawing).
// A window passes itself as the target; headless runs and tests pass nullptr and get an
// off-screen 1080 x 1920 target. Fonts are looked for in "<assets>/Fonts" first.

namespace qm {

class Engine;
class RenderTarget;

void InstallPresentation(Engine& engine, RenderTarget* target);

}  // namespace qm
