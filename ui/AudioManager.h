#pragma once
// Plays the game's sound effects and carries AplicacionSeabrio, which tells a fresh start of
// the app from a return to the castle out of a minigame. One instance lives for the whole run:
// its object (with the effect sources below it) survives scene loads.

#include <array>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace qm {

class AudioManager final : public Component, public SceneSingleton<AudioManager> {
public:
    // One source per effect, set in the scene.
    Handle<AudioSource> _audioSurprise;
    Handle<AudioSource> _audioclick;
    Handle<AudioSource> _audioBurbujaErronea;
    std::array<Handle<AudioSource>, 4> _audioMiau;  // played in turn

    // True from the app's start until a minigame scene is opened.
    bool AplicacionSeabrio = false;
    bool playSound = true;
    int siguienteMiau = 0;

    void Awake() override;

    // Each plays its effect while sound effects are on; a playing effect restarts.
    void sonidoClick() { Reproducir(_audioclick); }
    void sonidoMiau();
    void sonidoBurbujaErronea() { Reproducir(_audioBurbujaErronea); }
    void surprise() { Reproducir(_audioSurprise); }

private:
    void Reproducir(const Handle<AudioSource>& fuente);
};

}  // namespace qm
