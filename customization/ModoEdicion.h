#pragma once
// On the castle editor's overlay: editing begins when the overlay becomes active and ends
// when it goes, whichever control opened or closed it (its buttons, the back key). On the way
// in the extra menu folds away (its button is hidden with the heads-up display) and the
// houses list is shown the first time.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace qm {

class ModoEdicion final : public Component {
public:
    // Scene reference.
    Handle<SceneObject> botonCasas;  // the houses category button

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
