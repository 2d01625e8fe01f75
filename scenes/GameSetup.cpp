/*
 * Gathers the setup functions of the castle, floating-cat and bubbles modules and runs them on one
 * engine. Scenes are handed over as builder functions keyed by build index, so registering them
 * builds nothing; SetUpGame then asks for the castle.
 */
#include "scenes/GameSetup.h"

#include "engine/Engine.h"
#include "scenes/BubblesScene.h"
#include "scenes/CastleEditor.h"
#include "scenes/CastlePanels.h"
#include "scenes/CastleScene.h"
#include "scenes/CastleTemplates.h"
#include "scenes/FloatingCatScene.h"

namespace qm {

void RegisterGame(Engine& engine) {
    castle::SetCastleExecutionOrder(engine);
    castle::RegisterCastleTemplates(engine);
    castle::RegisterPanelTemplates(engine);
    castle::RegisterEditorTemplates(engine);
    floatingcat::RegisterFloatingCatTemplates(engine);
    bubbles::RegisterBubblesTemplates(engine);
    engine.RegisterScene(castle::kCastleScene, "Castle", castle::BuildCastleScene);
    engine.RegisterScene(floatingcat::kFloatingCatScene, floatingcat::kSceneName,
                         floatingcat::BuildFloatingCatScene);
    engine.RegisterScene(bubbles::kBubblesScene, bubbles::kSceneName, bubbles::BuildBubblesScene);
}

void SetUpGame(Engine& engine) {
    RegisterGame(engine);
    // Needs the castle's index to be registered already, hence RegisterGame first.
    engine.LoadSceneNow(castle::kCastleScene);
}

}  // namespace qm
