/*
 * Refreshes a label on each enable; without a controller, a Text or a source, the text stays
 * unchanged.
 */
#include "scenes/TextWhenShown.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/IdiomaController.h"

namespace qm {

void TextWhenShown::OnEnable() {
    IdiomaController* idioma = IdiomaController::Instance();
    Text* texto = GetComponent<Text>();
    if (idioma && texto && source) texto->setText(source(idioma->idiomaActual));
}

}  // namespace qm
