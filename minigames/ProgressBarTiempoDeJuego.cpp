/*
 * Each fixed step asks JuegoCorriendo whether the clock may move, then shifts _valorActual by the
 * step and clamps it at its end. When nothing moved, TiempoMaximoAlcanzado passes the finish to
 * the UI manager or to the cat. Start has to come first, as it sets the starting value and the
 * flag that picks the game.
 */
#include "minigames/ProgressBarTiempoDeJuego.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "minigames/Cat.h"
#include "minigames/GameplayManager.h"
#include "minigames/UIManagerMinijuego.h"

namespace qm {

void ProgressBarTiempoDeJuego::Start() {
    ProgressBar::Start();
    _valorActual = tipoTiempoDeJuego == TipoTiempoDeJuego::Regresivo ? _valorMaximo : 0.0f;
    esminiJuegoBurbujas = engine().activeSceneName().find("burbujas") != std::string::npos;
}

bool ProgressBarTiempoDeJuego::JuegoCorriendo() const {
    if (esminiJuegoBurbujas) {
        const GameplayManager* juego = GameplayManager::Instance();
        return juego && juego->GameplayActivo();
    }
    const Cat* gato = Cat::Instance();
    return gato && !gato->PrimerTouch() && gato->ActiveGameplay;
}

void ProgressBarTiempoDeJuego::FixedUpdate() {
    if (!JuegoCorriendo()) return;
    const auto paso = static_cast<float>(time().fixedDeltaTime);
    bool seMovio = false;
    if (tipoTiempoDeJuego == TipoTiempoDeJuego::Regresivo) {
        if (_valorActual > 0) {
            _valorActual = std::max(0.0f, _valorActual - paso);
            seMovio = true;
        }
    } else if (_valorActual < _valorMaximo) {
        _valorActual = std::min(_valorMaximo, _valorActual + paso);
        seMovio = true;
    }
    // With 0.01 left and a step of 0.02, the value is clamped to 0 and that still counts as a
    // move, so the end is reported on the next running step.
    if (seMovio || _semaforo) return;
    _semaforo = true;
    TiempoMaximoAlcanzado();
}

void ProgressBarTiempoDeJuego::TiempoMaximoAlcanzado() {
    if (esminiJuegoBurbujas) {
        if (UIManagerMinijuego* ui = UIManagerMinijuego::Instance())
            ui->FinalizarGameplayMinijuego();
    } else if (Cat* gato = Cat::Instance()) {
        gato->FinalizarGameplayMinijuego();
    }
}

int ProgressBarTiempoDeJuego::ObtenerSegundosRestantes() const {
    // Rounding up keeps a countdown at 1 while 0.2 seconds are left; it gives 0 only once the time
    // is used up.
    return static_cast<int>(std::ceil(_valorActual));
}

}  // namespace qm
