#pragma once
// The base of the game's progress bars: an image filled to _valorActual / _valorMaximo every
// frame. Derived bars decide how _valorActual moves.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Image;

class ProgressBar : public Component {
public:
    Handle<Image> _mascara;  // the filled image, set in the scene
    float _valorMaximo = 1;
    float _valorActual = 0;

    // The image's fill fraction (0 when there is no image).
    float PorcentajeLlenado() const;

    void Awake() override {}
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}
};

}  // namespace qm
