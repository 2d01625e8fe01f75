#include "scenes/GameSetup.h"

#include "engine/Engine.h"
#include "scenes/CastleEditor.h"
#include "scenes/CastlePanels.h"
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
    castle::RegisterPanelTemplates(engine);
    castle::RegisterEditorTemplates(engine);
    engine.RegisterScene(castle::kCastleScene, "Castle", castle::BuildCastleScene);
    engine.RegisterScene(kFloatingCatScene, "FloatingCat", [](Engine& e) {
        castle::BuildMinigamePlaceholder(e, "Floating cat", "Sprites/GatoFlotador/cielo");
    });
    engine.RegisterScene(kBubblesScene, "Bubbles", [](Engine& e) {
        castle::BuildMinigamePlaceholder(e, "Bubbles", "Sprites/Burbujas/fondo");
    });
}

void SetUpGame(Engine& engine) {
    RegisterGame(engine);
    engine.LoadSceneNow(castle::kCastleScene);
}

}  // namespace qm
