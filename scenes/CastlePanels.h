#pragma once
// The castle scene's panels and pop-ups: the backdrop, the twelve full-screen panels, the
// extra menu, the reward, ad-reward, lucky-machine help and amount-gained pop-ups, the diamond
// animation and the shared particle effects; and the shop entry template. The castle editor's
// overlay is scenes/CastleEditor.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ParticleEffect.h"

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
// An effect on a small object placed at `anchor` of `capa`; effects played at a position move
// there first. With a `paleta`, each piece takes a colour of it.
ParticleEffect& Efecto(SceneObject& capa, const std::string& nombre, Vec2 anchor, Vec2 pos,
                       ParticleSettings s, const char* sprite, Color color,
                       std::vector<Color> paleta = {});
// Confetti in the castle's colours, raining from the top of `capa` when played.
ParticleEffect& Confeti(SceneObject& capa, const std::string& nombre);
// Builds everything above the board under `canvas` and wires it into `ui` and `tienda`.
// `menuButton` folds the extra menu out.
void BuildPanels(SceneObject& canvas, SceneObject& menuButton, UIManager& ui,
                 CatShopManager& tienda);

}  // namespace castle
}  // namespace qm
