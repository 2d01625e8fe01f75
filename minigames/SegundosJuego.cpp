/*
 * Each frame the label on this object is rewritten from the linked time bar; without the bar or
 * the label nothing happens.
 */
#include "minigames/SegundosJuego.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "minigames/ProgressBarTiempoDeJuego.h"

namespace qm {

void SegundosJuego::Update() {
    const ProgressBarTiempoDeJuego* barra = progressBarTiempoDeJuego.get();
    Text* texto = GetComponent<Text>();
    if (!barra || !texto) return;
    texto->setText(std::to_string(barra->ObtenerSegundosRestantes()));
}

}  // namespace qm
