/*
 * Keeps three things in step: the stored switches, the sources that are playing and the two castle
 * buttons. EstablecerMusica reads the preferences into playSound and playMusic, brings the music
 * and the pictures into line with them, then binds the buttons. From then on a press swaps the
 * picture first, then flips and stores the switch. Every effect passes through Reproducir, which
 * checks playSound at the moment of playing.
 */
#include "ui/AudioManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "persistence/ManejadorDatos.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
// Stored the other way round from the bool fields. Any stored number other than 0 reads as off,
// because EstablecerMusica compares with kEncendido alone.
constexpr int kApagado = 1;
constexpr int kEncendido = 0;

// Replaces every click handler of the button on `imagen`'s object with `cambiarImagen`, then
// `cambiarSwitch`, in that order. The handlers reach the live instance: the button belongs to
// a castle scene that goes and comes back, the audio manager stays.
void Enlazar(Image* imagen, void (AudioManager::*cambiarImagen)(),
             void (AudioManager::*cambiarSwitch)()) {
    Button* boton = imagen ? imagen->object().GetComponent<Button>() : nullptr;
    if (!boton) return;
    // Without this, binding the same button twice would flip the switch twice per press and leave
    // it unchanged.
    boton->onClick().RemoveAllListeners();
    boton->onClick().AddListener([cambiarImagen] {
        if (AudioManager* audio = AudioManager::Instance()) (audio->*cambiarImagen)();
    });
    boton->onClick().AddListener([cambiarSwitch] {
        if (AudioManager* audio = AudioManager::Instance()) (audio->*cambiarSwitch)();
    });
}
}  // namespace

void AudioManager::Awake() {
    if (!ClaimInstance()) return;
    engine().DontDestroyOnLoad(object());
    AplicacionSeabrio = true;
}

void AudioManager::Start() {
    BuscarMusicaFondo();
}

void AudioManager::BuscarMusicaFondo() {
    SceneObject* musica = engine().Find("backgroundMusic", true);
    _audioMusicaFondo = musica ? musica->GetComponent<AudioSource>() : nullptr;
    // playMusic is still its default, true, unless EstablecerMusica has already read the
    // preference.
    if (AudioSource* fuente = _audioMusicaFondo.get(); fuente && !playMusic) fuente->Pause();
}

void AudioManager::sonidoMiau() {
    if (!playSound) return;
    Reproducir(_audioMiau[siguienteMiau]);
    // The turn runs 0, 1, 2, 3 and back to 0, and stands still while effects are off.
    siguienteMiau = siguienteMiau + 1 > 3 ? 0 : siguienteMiau + 1;
}

void AudioManager::Reproducir(const Handle<AudioSource>& fuente) {
    if (!playSound) return;
    if (AudioSource* source = fuente.get()) source->Play();
}

void AudioManager::EstablecerMusica() {
    // The castle may start before this component's own first activation found the music.
    if (!_audioMusicaFondo) BuscarMusicaFondo();
    UIManager* ui = UIManager::Instance();
    _imgMusic = ui ? ui->MusicaButton() : nullptr;
    _imgSounds = ui ? ui->SonidosButton() : nullptr;

    ManejadorDatos& datos = ManejadorDatos::Instance();
    playSound = datos.obtenerSonido() == kEncendido;
    playMusic = datos.obtenerMusica() == kEncendido;

    AudioSource* musica = _audioMusicaFondo.get();
    if (!playMusic) {
        Log::Info("se deberia de quitar la musica");
        if (musica) musica->Pause();
        // This swaps rather than sets, so it gives "off" only when the button still shows the "on"
        // picture.
        CambiarImgMusic();
    } else if (musica && !musica->isPlaying()) {
        musica->Play();
    }
    if (!playSound) CambiarImgSounds();

    Enlazar(ImgMusic(), &AudioManager::CambiarImgMusic, &AudioManager::ActivarDesactivarMusica);
    Enlazar(ImgSounds(), &AudioManager::CambiarImgSounds, &AudioManager::ActivarDesactivarSonido);
}

void AudioManager::ActivarDesactivarSonido() {
    // Must come before the flip: a playSound of true stores 1, then becomes false.
    ManejadorDatos::Instance().establecersonido(playSound ? kApagado : kEncendido);
    playSound = !playSound;
}

void AudioManager::ActivarDesactivarMusica() {
    AudioSource* musica = _audioMusicaFondo.get();
    if (!playMusic) {
        ManejadorDatos::Instance().establecerMusica(kEncendido);
        playMusic = true;
        if (musica) musica->Play();  // a paused piece resumes where it was
    } else {
        ManejadorDatos::Instance().establecerMusica(kApagado);
        if (musica) musica->Pause();
        playMusic = false;
    }
}

void AudioManager::CambiarImgSounds() {
    CambiarImg(ImgSounds());
}

void AudioManager::CambiarImgMusic() {
    CambiarImg(ImgMusic());
}

void AudioManager::CambiarImg(Image* imagen) {
    if (!imagen || _spriteSounds.size() < 2) return;
    // The picture itself decides, not the switch: "BOTONES_12" leads to entry 1, another picture
    // or none to entry 0.
    const bool encendido = imagen->sprite() && imagen->sprite()->name == kSpriteEncendido;
    imagen->setSprite(_spriteSounds[encendido ? 1 : 0]);
}

}  // namespace qm
