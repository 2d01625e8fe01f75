#pragma once
// A label that no IdiomaController list fills: it reads its entry of the current language each
// time it is shown, so a language change reaches it when its panel opens again.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/IDIOMA.h"

namespace qm {

class TextoIdioma final : public Component {
public:
    // Picks the label's entry from the current language's tables.
    std::function<std::string(const IDIOMA&)> entrada;

    void OnEnable() override;
};

}  // namespace qm
