#pragma once
// Plays the game's sound effects, runs the background music and keeps the player's two
// switches (effects, music) in the preferences. It also carries AplicacionSeabrio, which tells
// a fresh start of the app from a return to the castle out of a minigame. One instance lives
// for the whole run: its object (with the effect sources below it) survives scene loads, so
// the minigame scenes use the same instance as the castle.

#include <array>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"

namespace qm {

class AudioManager final : public Component, public SceneSingleton<AudioManager> {
public:
    // The name of the "on" picture of both switches; any other picture counts as "off".
    static constexpr const char* kSpriteEncendido = "BOTONES_12";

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
    // The music: at the first activation, the source of the object named "backgroundMusic".
    Handle<AudioSource> _audioMusicaFondo;

    // The switch pictures of both buttons: 0 "on" (named "BOTONES_12"), 1 "off".
    std::vector<Sprite> _spriteSounds;
    // The castle's sound and music button images, taken again at every start of the castle.
    Handle<Image> _imgSounds;
    Handle<Image> _imgMusic;

    // True from the app's start until a minigame scene is opened.
    bool AplicacionSeabrio = false;
    bool playSound = true;
    bool playMusic = true;
    int siguienteMiau = 0;

    Image* ImgSounds() const { return _imgSounds.get(); }
    Image* ImgMusic() const { return _imgMusic.get(); }

    void Awake() override;
    // Once a run: finds the music, paused when the music is off.
    void Start() override;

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

    // Applies the stored switches to the castle that is starting: reads both preferences,
    // starts the music unless it is off (a piece already playing goes on), sets both button
    // pictures and binds both buttons to their switch. UIManager calls it at its first
    // activation, that is at every start of the castle.
    void EstablecerMusica();
    // Flip a switch and store it (1 off, 0 on).
    void ActivarDesactivarSonido();
    void ActivarDesactivarMusica();
    // Swap a button's picture between "on" and "off".
    void CambiarImgSounds();
    void CambiarImgMusic();

private:
    void Reproducir(const Handle<AudioSource>& fuente);
    void CambiarImg(Image* imagen);
    void BuscarMusicaFondo();
};

}  // namespace qm
