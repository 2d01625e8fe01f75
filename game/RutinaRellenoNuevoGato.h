#pragma once
// The new-cat button's fill timer: an image that fills up over the spawn period, advanced
// every fixed step. When it runs full it fires "isWaiting" on the button's animator, once
// per fill. Nothing of it is saved: after a scene load it starts empty.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Image;

class RutinaRellenoNuevoGato final : public Component {
public:
    static constexpr float kValorMaximoInicial = 7;

    Handle<Image> mascara;
    float valorMaximo = kValorMaximoInicial;  // seconds of one spawn period
    float valorActual = 0;                    // seconds since the last spawn
    bool estaAnimado = false;

    // The image's fill fraction, 0..1.
    float PorcentajeLlenado() const;

    void FixedUpdate() override;

    void SumarUnSegundoValorActual() { valorActual += 1; }
    void ReiniciarConteoParaNuevoGato() { valorActual = 0; }
    void RestarValorMaximo(int cantidad) { valorMaximo -= static_cast<float>(cantidad); }
};

}  // namespace qm
