/*
 * Walks the registered labels and writes each from its own language table, skipping lost labels
 * and indices past a table's end.
 */
#include "ui/TextosPanel.h"

#include "ui/IdiomaController.h"

namespace qm {

void TextosPanel::Colocar() {
    IdiomaController* idioma = IdiomaController::Instance();
    if (!idioma) return;
    const IDIOMA& textos = idioma->obtenerIDIOMA();
    for (const Etiqueta& e : etiquetas) {
        Text* texto = e.texto.get();
        const std::vector<std::string>& tabla = textos.*e.tabla;
        if (texto && e.indice < tabla.size()) texto->setText(tabla[e.indice]);
    }
}

}  // namespace qm
