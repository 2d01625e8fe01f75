/*
 * While counting, adds each fixed step to the bar's value, which drops to 0 on reaching the
 * maximum.
 */
#include "game/ProgressBarCargasSpawn.h"

#include "engine/Time.h"

namespace qm {

void ProgressBarCargasSpawn::FixedUpdate() {
    if (!_iniciarConteoCargas) return;
    const float siguiente = _valorActual + static_cast<float>(time().fixedDeltaTime);
    _valorActual = siguiente >= _valorMaximo ? 0 : siguiente;
}

}  // namespace qm
