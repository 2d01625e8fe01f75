#pragma once
// The floating-cat scene's interface: the catch counters with their short pop-ups, the start
// prompt, and the result panel that shows the catch and the balances, pays the catch once
// when the exit button is tapped and goes back to the castle two seconds later.
// Nothing is stored before that tap, except daily task 4, counted when the game ends.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ParticleEffect.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class UIManagerGatoFlotador final : public Component, public SceneSingleton<UIManagerGatoFlotador> {
public:
    // --- during the game ---
    Handle<Text> monedas;
    Handle<Text> diamantes;
    Handle<SceneObject> monedasAnim;
    Handle<SceneObject> diamantesAnim;
    Handle<SceneObject> tapToStart;

    // --- the result panel ---
    Handle<SceneObject> recompenzasPanel;
    Handle<Text> monedasGanadas;
    Handle<Text> diamantesGanados;
    Handle<Text> monedasActuales;
    Handle<Text> diamantesActuales;
    Handle<SceneObject> monedasGanadasAnim;
    Handle<SceneObject> diamantesGanadosAnim;
    Handle<Button> salirMiniJuegoButton;

    // --- effects ---
    Handle<ParticleEffect> particulasMonedas;
    Handle<ParticleEffect> particulasDiamantes;
    Handle<ParticleEffect> particulasConfetti;
    Handle<ParticleEffect> particulasRecogerItem;  // played where an item is caught

    // The catch handed over at the end of the game.
    int monedasCantiad = 0;
    int diamantesCantiad = 0;

    // The pop-up of a counter shows this long.
    static constexpr double kDuracionAnim = 0.3;
    // The balances move this long after the exit tap, and the castle comes back after
    // kEsperaEscena.
    static constexpr double kEsperaPago = 0.5;
    static constexpr double kEsperaEscena = 2.0;
    // The result card's close animation plays this long before it goes.
    static constexpr double kEsperaCierre = 0.5;
    // The tint of the exit button once it has paid.
    static constexpr Color kColorPagado{0.9f, 0.7f, 0.7f, 1};

    void Awake() override;

    // Write the count into `texto` and show its pop-up for a moment.
    void actualizarMonedas(int cantidad, Text* texto);
    void actualizarDiamantes(int cantidad, Text* texto);
    // Counts daily task 4, opens the result panel with the catch and the balances and arms
    // the exit button.
    void FinalizarGameplayMinijuego(int diamantes, int monedas);
    // The exit button: pays the catch once and goes back to the castle.
    void recibirMonedasYDiamantes();
    // Counts one unit of a daily task unless it is claimed or complete (no badge here).
    void SumarUnoDailyTaskById(int idDailyTask);
    void AbrirRecompenzaPanel();
    void CerrarRecompenzaPanel();
    // Loads the castle.
    void CambiarEscena();

private:
    void MostrarSaldos();
    void Destello(const Handle<SceneObject>& anim, double duracion);
    Routine RutinaPagar();
    Routine RutinaCambiarEscena();
};

}  // namespace qm
