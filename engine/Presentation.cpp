#include "engine/Presentation.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FontLibrary.h"
#include "engine/HeadlessTarget.h"
#include "engine/Input.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"

namespace qm {

void InstallPresentation(Engine& engine, RenderTarget* target) {
    auto resources = std::make_unique<Resources>(engine.app().assetsDir());
    // A window keeps decoded pictures in the data folder for its next start; headless runs
    // (tests, scripts) decode afresh and leave the data folder as the game wrote it.
    if (target && !engine.app().dataDir().empty())
        resources->SetPixelCacheDir(engine.app().dataDir() + "/pixels");
    const auto fonts = resources->Find("Fonts/NotoSans-Regular.ttf");
    std::string folder = engine.app().assetsDir() + "/Fonts";
    if (fonts) folder = fonts->substr(0, fonts->find_last_of('/'));
    FontLibrary::Shared().SetPreferredFolder(folder);
    engine.AddSystem(std::make_unique<Input>());
    engine.AddSystem(std::make_unique<EventSystem>());
    engine.AddSystem(std::move(resources));
    if (target)
        engine.AddSystem(std::make_unique<RenderSystem>(*target));
    else
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<HeadlessTarget>()));
}

}  // namespace qm
