#pragma once
// Scene 2, the floating-cat minigame: a cat hanging from three balloons slides after the
// finger under a sky that drops coins, diamonds and flames; the HUD shows the catch and the
// time bar, and the result card pays the catch and leads back to the castle.

namespace qm {

class Engine;

namespace floatingcat {

constexpr int kFloatingCatScene = 2;
// Its name contains "Minijuego" (the language controller fills the minigame labels) and not
// "burbujas" (the time bar serves the cat).
constexpr const char* kSceneName = "MinijuegoGatoFlotador";
constexpr const char* kPrefabMoneda = "Prefabs/GatoFlotador/Moneda";
constexpr const char* kPrefabDiamante = "Prefabs/GatoFlotador/Diamante";
constexpr const char* kPrefabLlama = "Prefabs/GatoFlotador/Llama";

void RegisterFloatingCatTemplates(Engine& engine);
void BuildFloatingCatScene(Engine& engine);

}  // namespace floatingcat
}  // namespace qm
