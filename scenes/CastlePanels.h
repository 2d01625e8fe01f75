#pragma once
// The castle scene's panels and pop-ups: the backdrop, the twelve full-screen panels, the
// extra menu, the reward, ad-reward, lucky-machine help and amount-gained pop-ups, the diamond
// animation, the castle-editor overlay and the shared particle effects; and the shop entry
// template.

namespace qm {

class Animator;
class Engine;
class Image;
class SceneObject;
class UIManager;
class CatShopManager;

namespace castle {

constexpr const char* kPrefabCatShopItem = "Prefabs/CatShopItem";

void RegisterPanelTemplates(Engine& engine);
// The castle's framed look: `sprite` 9-sliced with a border of `borde` pixels drawn `escala`
// times larger.
Image& Marco(SceneObject& o, const char* sprite, int borde, float escala = 1);
// Opens with a small grow and fade in whenever activated; "isClose" shrinks and fades it out.
Animator& AnimarPanel(SceneObject& o, float abrir, float cerrar);
// Builds everything above the board under `canvas` and wires it into `ui` and `tienda`.
// `menuButton` folds the extra menu out.
void BuildPanels(SceneObject& canvas, SceneObject& menuButton, UIManager& ui,
                 CatShopManager& tienda);

}  // namespace castle
}  // namespace qm
