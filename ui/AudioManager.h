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
    Handle<AudioSource> _audioMerge;
    Handle<AudioSource> _audioAlBasurero;
    Handle<AudioSource> _audioCoins;
    Handle<AudioSource> _openPanel;
    Handle<AudioSource> _BuyCat;
    Handle<AudioSource> _Cerrar;
    Handle<AudioSource> _audioBurbujaCorrecta;
    Handle<AudioSource> _audioDiamante;
    Handle<AudioSource> _audioSello;
    Handle<AudioSource> _GetCoinsAway;
    Handle<AudioSource> _newRewardAvailable;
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
    void sonidoMerge() { Reproducir(_audioMerge); }
    void sonidoaudioAlBasurero() { Reproducir(_audioAlBasurero); }
    void sonidoCoins() { Reproducir(_audioCoins); }
    void sonidoOpenPanel() { Reproducir(_openPanel); }
    void sonidoBuyCat() { Reproducir(_BuyCat); }
    void sonidoCerrar() { Reproducir(_Cerrar); }
    void sonidoBurbujaCorrecta() { Reproducir(_audioBurbujaCorrecta); }
    void sonidoDiamantes() { Reproducir(_audioDiamante); }
    void sonidoSello() { Reproducir(_audioSello); }
    void sonidoGetCoinsAway() { Reproducir(_GetCoinsAway); }
    void sonidoRewardAvailable() { Reproducir(_newRewardAvailable); }

private:
    void Reproducir(const Handle<AudioSource>& fuente);
};

}  // namespace qm
