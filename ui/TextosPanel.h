#pragma once
// The fixed labels of a panel: each takes its entry of one of the current language's text
// tables whenever the panel becomes active, so a panel opened after a language change reads
// in the new language.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "ui/IDIOMA.h"

namespace qm {

class TextosPanel final : public Component {
public:
    using Tabla = std::vector<std::string> IDIOMA::*;
    struct Etiqueta {
        Handle<Text> texto;
        Tabla tabla;
        size_t indice;
    };

    std::vector<Etiqueta> etiquetas;

    // `texto` shows entry `indice` of `tabla` (for example &IDIOMA::DATOS_DE_LUCKY_MACHINE).
    void Agregar(Text& texto, Tabla tabla, size_t indice) {
        etiquetas.push_back({&texto, tabla, indice});
    }

    void OnEnable() override { Colocar(); }
    // Writes every label from the current language; a label without its entry stays as it is.
    void Colocar();
};

}  // namespace qm
