#pragma once
// The bubble minigame's interface: the gameplay panel with the start prompt, the gift pop-up,
// and the result card that shows the gifts earned and the diamond balance, pays one diamond a
// gift once when the exit button is tapped and goes back to the castle two seconds later, or
// plays again. Nothing is stored before that tap, except daily task 4, counted at the end.

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class UIManagerMinijuego final : public Component, public SceneSingleton<UIManagerMinijuego> {
public:
    Handle<SceneObject> _panelGameplay;
    Handle<SceneObject> _panelMenuMinijuego;
    Handle<SceneObject> _tapToStartText;
    Handle<SceneObject> _imgRegalo;  // the gift pop-up
    // The gift's own sound, on an object that stays active: the pop-up goes before it ends.
    Handle<AudioSource> _sonidoRegalo;
    Handle<SceneObject> _txtRegalo;
    Handle<SceneObject> _panelRegalos;  // the result card
    Handle<Button> salirMiniJuegoButton;
    std::vector<Handle<Text>> _RecompenzasText;  // the gift labels; the first one is used
    Handle<Text> _DiamantesText;
    Handle<SceneObject> _DiamantesAnim;
    Handle<SceneObject> esperaPanel;
    Handle<ParticleEffect> confetti;
    Handle<ParticleEffect> destellos;  // at a popped bubble
    Handle<ParticleEffect> estrellas;  // at the exit button

    // The diamonds move this long after the exit tap; the castle comes back after
    // kEsperaEscena; the result card closes in kEsperaCierre before a new game.
    static constexpr double kEsperaPago = 0.7;
    static constexpr double kEsperaEscena = 2.0;
    static constexpr double kEsperaCierre = 0.5;
    static constexpr Color kColorPagado{0.9f, 0.7f, 0.7f, 1};

    void Awake() override;

    // The first touch: the prompt and the menu go, the game runs.
    void IniciarGameplayMinijuego();
    // The start button: the gameplay panel, the menu and the prompt, no result card.
    void IniciarMinijuegoSeleccionado();
    // The time is up: counts daily task 4, opens the result card and arms the exit button.
    void FinalizarGameplayMinijuego();
    void AbrirRecompenzas();
    void CerrarRecompenzas();
    void ponerTextoRegalos(const std::string& txt);
    // "x " and the gifts earned, on the first gift label.
    void CambiarRewardsGainedText(int cantidadRewards);
    // Hides the spawner with every bubble.
    void EsconderItemsDeJuego();
    // The exit button: pays the gifts once and goes back to the castle.
    void recibirMonedas();
    void mostrarDestellos(Vec3 position);
    void mostrarEstrellas(Vec3 position);
    // Counts one unit of a daily task unless it is claimed or complete (no badge here).
    void SumarUnoDailyTaskById(int idDailyTask);
    // The restart button: the result card closes and the scene loads again.
    void ReiniciarGameplayMinijuego();
    // Loads the castle.
    void CambiarEscena();

private:
    void MostrarDiamantes();
    Routine RutinaPagar(int regalos);
    Routine RutinaCambiarEscena();
    Routine RutinaReiniciar();
};

}  // namespace qm
