#pragma once
// One coin sound for a scene control or an animation event of a coin effect to play. It is
// heard whatever the sound-effects switch says, so it belongs only where the player asked for
// it.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class CoinSound final : public Component {
public:
    Handle<AudioSource> moneda;  // set in the scene

    void SonidoMoneda();
};

}  // namespace qm
