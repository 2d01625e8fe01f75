/*
 * Writes the current language's entry into its object's label; without a controller, label or
 * entrada function, the text stays.
 */
#include "ui/TextoIdioma.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/IdiomaController.h"

namespace qm {

void TextoIdioma::OnEnable() {
    IdiomaController* idioma = IdiomaController::Instance();
    Text* texto = GetComponent<Text>();
    if (idioma && texto && entrada) texto->setText(entrada(idioma->idiomaActual));
}

}  // namespace qm
