#pragma once
// The contents of the lucky-machine and upgrade panels: the machine with its two purchase
// buttons and its help button, and one line per permanent upgrade (icon, description, bar and
// level). Each builder also places and wires the managers its panel talks to.

namespace qm {

class SceneObject;
class UIManager;

namespace castle {

// Fills the lucky-machine panel `panel` (its content area `contenido`), adds the machine's
// manager (and the puzzle manager that receives the pieces won) and keeps the machine drawn
// below the puzzle view, which opens over it when won pieces are handed over.
void BuildLuckyMachine(SceneObject& panel, SceneObject& contenido);
// The reward card's pieces for the lucky machine, wired into it: the cat a won item is shown on
// (a picture under the card `tarjeta`'s prize `premio`) and the count of a bundle's prizes.
void BuildPrizePieces(SceneObject& tarjeta, SceneObject& premio);
// Fills the upgrade panel and wires its pieces into the scene's UpgradeManager.
void BuildUpgrades(SceneObject& panel, SceneObject& contenido);

}  // namespace castle
}  // namespace qm
