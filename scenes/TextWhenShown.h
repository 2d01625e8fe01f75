#pragma once
// Sets its object's text each time the object is shown, from the current language's tables,
// so a label built with the scene reads in the language chosen since.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/IDIOMA.h"

namespace qm {

class TextWhenShown final : public Component {
public:
    std::function<std::string(const IDIOMA&)> source;

    void OnEnable() override;
};

}  // namespace qm
