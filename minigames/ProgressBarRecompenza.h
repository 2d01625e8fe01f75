#pragma once
// The reward bar of the bubble minigame: every correct pop fills it a step; each time it is
// full the player earns a gift (the count lives in its label as the number it shows), the gift
// pops up for a moment and the bar starts again from empty. Once the most gifts a game can
// earn are reached, the bar stays full.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Image;
class Text;

class ProgressBarRecompenza final : public Component {
public:
    Handle<Text> _cantidadRecompenzas;  // the gift count, as the number it shows
    Handle<Image> _mascara;             // the fill
    Handle<Image> _relleno;             // the bar behind it
    int _valorMinimo = 0;
    int _valorMaximo = 5;
    float _valorActual = 0;
    int _cantidadRecompenzasMaximas = 10;
    // The gift pop-up shows this long.
    static constexpr double kDuracionRegalo = 0.6;

    void Start() override;
    // Pays a gift when the bar is full (see the class comment).
    void FixedUpdate() override;

    void SumarProgresoRecompenza(float cantidad);
    // Draws the fill: (_valorActual - _valorMinimo) / (_valorMaximo - _valorMinimo).
    void CalcularPorcentajeRelleno();
    // The number in the gift label; 0 when it shows none.
    int ObtenerCantidadRecompenzas() const;
    void ocultarImgRegalo();
};

}  // namespace qm
