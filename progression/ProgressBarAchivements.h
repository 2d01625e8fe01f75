#pragma once
// The bar of an achievement or daily-task line: filled to progress / target (full once the
// target is reached, however far past it) with the two numbers written unchanged beside it
// ("12/10").

#include <string>

#include "engine/Handle.h"
#include "ui/ProgressBar.h"

namespace qm {

class Text;

class ProgressBarAchivements final : public ProgressBar {
public:
    Handle<Text> _textoProgreso;  // optional: the "progress/target" text

    // The target; set it before the progress.
    void SetProgresoMaximo(float maximo);
    void SetProgresoActual(float actual);

    // "actual/maximo" as whole numbers.
    static std::string TextoProgreso(float actual, float maximo);

private:
    // Shows the values at once, so a line built during a frame is right in that frame's
    // drawing too.
    void Mostrar();
};

}  // namespace qm
