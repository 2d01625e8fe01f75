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
    Reproducir(_audioMiau[siguienteMiau]);
    siguienteMiau = siguienteMiau + 1 > 3 ? 0 : siguienteMiau + 1;
}

void AudioManager::Reproducir(const Handle<AudioSource>& fuente) {
    if (!playSound) return;
    if (AudioSource* source = fuente.get()) source->Play();
}

}  // namespace qm
