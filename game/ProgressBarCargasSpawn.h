#pragma once
// A looping charge bar: while counting, it fills over _valorMaximo seconds of fixed steps and
// starts again from empty. The scene decides whether it counts.

#include "ui/ProgressBar.h"

namespace qm {

class ProgressBarCargasSpawn final : public ProgressBar {
public:
    bool _iniciarConteoCargas = false;
    bool IniciarConteoCargas() const { return _iniciarConteoCargas; }
    void setIniciarConteoCargas(bool iniciar) { _iniciarConteoCargas = iniciar; }

    void FixedUpdate() override;
};

}  // namespace qm
