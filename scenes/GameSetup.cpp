#include "scenes/GameSetup.h"

#include "engine/Engine.h"
#include "scenes/CastlePanels.h"
#include "scenes/CastleScene.h"
#include "scenes/CastleTemplates.h"
#include "scenes/FloatingCatScene.h"

namespace qm {

namespace {
constexpr int kBubblesScene = 3;
}  // namespace

void RegisterGame(Engine& engine) {
    castle::SetCastleExecutionOrder(engine);
    castle::RegisterCastleTemplates(engine);
    castle::RegisterPanelTemplates(engine);
    floatingcat::RegisterFloatingCatTemplates(engine);
    engine.RegisterScene(castle::kCastleScene, "Castle", castle::BuildCastleScene);
    engine.RegisterScene(floatingcat::kFloatingCatScene, floatingcat::kSceneName,
                         floatingcat::BuildFloatingCatScene);
    engine.RegisterScene(kBubblesScene, "Minijuego_burbujas", [](Engine& e) {
        castle::BuildMinigamePlaceholder(e, "Bubbles", "Sprites/Burbujas/fondo");
    });
}

void SetUpGame(Engine& engine) {
    RegisterGame(engine);
    engine.LoadSceneNow(castle::kCastleScene);
}

}  // namespace qm
