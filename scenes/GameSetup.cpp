#include "scenes/GameSetup.h"

#include "engine/Engine.h"

namespace qm {

namespace {
constexpr int kCastleScene = 1;
constexpr int kFloatingCatScene = 2;
constexpr int kBubblesScene = 3;
}  // namespace

void SetUpGame(Engine& engine) {
    engine.RegisterScene(kCastleScene, "Castle", [](Engine& e) { e.CreateObject("Castle"); });
    engine.RegisterScene(kFloatingCatScene, "FloatingCat",
                         [](Engine& e) { e.CreateObject("FloatingCat"); });
    engine.RegisterScene(kBubblesScene, "Bubbles", [](Engine& e) { e.CreateObject("Bubbles"); });
    engine.LoadSceneNow(kCastleScene);
}

}  // namespace qm
