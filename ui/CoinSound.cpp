/*
 * Plays the coin source directly, and stays silent while none is set.
 */
#include "ui/CoinSound.h"

namespace qm {

void CoinSound::SonidoMoneda() {
    if (AudioSource* fuente = moneda.get()) fuente->Play();
}

}  // namespace qm
