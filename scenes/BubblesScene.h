#pragma once
// Scene 3, the bubble minigame: bubbles of three kinds at a time bounce in a walled play area
// under the target picture, the time bar and the gift bar; the player pops the ones that
// match the target, deal after deal, and the result card pays a diamond a gift.

namespace qm {

class Engine;

namespace bubbles {

constexpr int kBubblesScene = 3;
// Its name contains "Minijuego" (the language controller fills the minigame labels) and
// "burbujas" (the time bar serves this game).
constexpr const char* kSceneName = "Minijuego_burbujas";
// The bubble templates, one per kind: "Prefabs/Burbujas/Bubble_<kind>".
constexpr const char* kCarpetaBurbujas = "Prefabs/Burbujas";

void RegisterBubblesTemplates(Engine& engine);
void BuildBubblesScene(Engine& engine);

}  // namespace bubbles
}  // namespace qm
