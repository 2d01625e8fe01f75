#pragma once
// Runs the bubble minigame: a first touch starts it; then each touch is a point ray cast into
// the play area, and a bubble of the target's kind pops, fills the reward bar and, when it was
// the deal's last target, brings the next deal. Touches that land on the interface (a button
// pressed is the event system's selection) are never taps on bubbles.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"

namespace qm {

class ObjetivoJuego;
class ProgressBarRecompenza;
class ProgressBarTiempoDeJuego;
class SpawnerBurbujas;

class GameplayManager final : public Component, public SceneSingleton<GameplayManager> {
public:
    // Scene references: the target display (its first child holds the target image), the
    // spawner and the two bars.
    Handle<SceneObject> _objetivo;
    Handle<ObjetivoJuego> _objetivoJuego;
    Handle<SpawnerBurbujas> _spawner;
    Handle<ProgressBarTiempoDeJuego> _progressBarTiempoDeJuego;
    Handle<ProgressBarRecompenza> _progressBarRecompenza;

    bool _gameplayActivo = false;
    // The result is to be prepared on the next frame.
    bool _presentarRecompenzas = false;
    // The gifts earned, taken from the reward bar when the game is over.
    int cantidadRewards = 0;

    // A popped bubble goes, and the next deal comes, this long after the pop.
    static constexpr double kEsperaReventar = 0.2;

    bool GameplayActivo() const { return _gameplayActivo; }
    void setGameplayActivo(bool activo) { _gameplayActivo = activo; }
    bool PresentarRecompenzas() const { return _presentarRecompenzas; }
    void setPresentarRecompenzas(bool presentar) { _presentarRecompenzas = presentar; }
    int CantidadRewards() const { return cantidadRewards; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // A 2D ray cast; a zero direction is a test of the point `origen`.
    RaycastHit2D DetectarObjetoGolpeado(Vec2 origen, Vec2 direccion);
    // Judges what a tap hit: a bubble of the target's kind pops, another kind shakes.
    void DeterminarTipoDeBurbujaGolpeada(const RaycastHit2D& hit);
    // The next deal and its target.
    void NuevoCicloSpawn();

private:
    void Tocar(Vec2 pantalla);

    // A game has been played in this scene: once it is over, touches start nothing more.
    bool jugado_ = false;
};

}  // namespace qm
