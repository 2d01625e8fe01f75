#include "scenes/GameSetup.h"

#include "engine/Engine.h"
#include "scenes/CastleScene.h"
#include "scenes/CastleTemplates.h"

namespace qm {

namespace {
constexpr int kFloatingCatScene = 2;
constexpr int kBubblesScene = 3;
}  // namespace

void RegisterGame(Engine& engine) {
    castle::SetCastleExecutionOrder(engine);
    castle::RegisterCastleTemplates(engine);
    engine.RegisterScene(castle::kCastleScene, "Castle", castle::BuildCastleScene);
    engine.RegisterScene(kFloatingCatScene, "FloatingCat",
                         [](Engine& e) { e.CreateObject("FloatingCat"); });
    engine.RegisterScene(kBubblesScene, "Bubbles", [](Engine& e) { e.CreateObject("Bubbles"); });
}

void SetUpGame(Engine& engine) {
    RegisterGame(engine);
    engine.LoadSceneNow(castle::kCastleScene);
}

}  // namespace qm
