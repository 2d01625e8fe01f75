/*
 * Stores the target or the progress and redraws fill and text after either change, skipping
 * whichever of the two widgets is not set.
 */
#include "progression/ProgressBarAchivements.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

void ProgressBarAchivements::SetProgresoMaximo(float maximo) {
    _valorMaximo = maximo;
    Mostrar();
}

void ProgressBarAchivements::SetProgresoActual(float actual) {
    _valorActual = actual;
    Mostrar();
}

// Each number is rounded on its own, halves away from zero: 2.5 of 10 reads "3/10".
std::string ProgressBarAchivements::TextoProgreso(float actual, float maximo) {
    return std::to_string(std::lround(actual)) + "/" + std::to_string(std::lround(maximo));
}

void ProgressBarAchivements::Mostrar() {
    if (Image* image = _mascara.get()) image->setFillAmount(_valorActual / _valorMaximo);
    if (Text* texto = _textoProgreso.get())
        texto->setText(TextoProgreso(_valorActual, _valorMaximo));
}

}  // namespace qm
