#pragma once
// The time bar of a minigame: it stands still until the game runs, then counts up from 0 to
// its limit or down from its limit to 0, one fixed step at a time, and ends the game once on
// the first step at which it cannot move any further. The floating-cat scene and the bubble
// scene share it; the active scene's name tells which game it serves.

#include "ui/ProgressBar.h"

namespace qm {

enum class TipoTiempoDeJuego { Progresivo = 0, Regresivo = 1 };

class ProgressBarTiempoDeJuego final : public ProgressBar {
public:
    TipoTiempoDeJuego tipoTiempoDeJuego = TipoTiempoDeJuego::Regresivo;
    // Set when the bar first becomes active: the scene's name contains "burbujas".
    bool esminiJuegoBurbujas = false;
    // The limit has been reported.
    bool _semaforo = false;

    void Start() override;
    void FixedUpdate() override;

    // Ends the game of the scene the bar serves.
    void TiempoMaximoAlcanzado();
    // The ceiling of _valorActual.
    int ObtenerSegundosRestantes() const;

private:
    bool JuegoCorriendo() const;
};

}  // namespace qm
