#include "ui/AudioManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

void AudioManager::Awake() {
    if (!ClaimInstance()) return;
    engine().DontDestroyOnLoad(object());
    AplicacionSeabrio = true;
}

void AudioManager::sonidoMiau() {
    if (!playSound) return;
    Reproducir("miau" + std::to_string(siguienteMiau));
    siguienteMiau = siguienteMiau + 1 > 3 ? 0 : siguienteMiau + 1;
}

void AudioManager::Reproducir(const std::string& efecto) {
    if (!playSound) return;
    ++reproducidos_[efecto];
}

int AudioManager::VecesReproducido(std::string_view efecto) const {
    auto it = reproducidos_.find(efecto);
    return it == reproducidos_.end() ? 0 : it->second;
}

}  // namespace qm
