/*
 * Sets the image's fill from the two values on each Update, so 30 of 120 shows a quarter; without
 * an image, Start logs an error.
 */
#include "ui/ProgressBar.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace qm {

float ProgressBar::PorcentajeLlenado() const {
    const Image* image = _mascara.get();
    return image ? image->fillAmount() : 0.0f;
}

void ProgressBar::Start() {
    if (!_mascara) Log::Error("_mascara es NULL :: Asignar en el inspector");
}

void ProgressBar::Update() {
    if (Image* image = _mascara.get()) image->setFillAmount(_valorActual / _valorMaximo);
}

}  // namespace qm
