#pragma once
// The seconds label of a minigame's time bar: the whole seconds the bar shows, rounded up,
// refreshed every frame. It sits on the label's own object.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class ProgressBarTiempoDeJuego;
class Text;

class SegundosJuego final : public Component {
public:
    Handle<ProgressBarTiempoDeJuego> progressBarTiempoDeJuego;  // set in the scene

    void Update() override;
};

}  // namespace qm
