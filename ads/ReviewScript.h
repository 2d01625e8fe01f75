#pragma once
// Asks for a review in the app store once the highest cat reaches a threshold (10 at first).
// The prompt is decided once per castle start: "later" raises the threshold by 10, "accept"
// opens the store page and ends the prompting for good.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class ReviewScript final : public Component {
public:
    // Set in the scene.
    Handle<SceneObject> reviewPanel;
    Handle<Button> btnAceptar;  // accept
    Handle<Button> btnCerrar;   // later
    Handle<Text> tituloReview;
    Handle<Text> textoReview;

    // Whether the prompt is due in this scene.
    bool needReview = false;

    void Awake() override;
    void Start() override;

    // "Later": the prompt goes and comes back when the highest cat reaches 10 levels more.
    void preguntarDenuevo20();
    // "Accept": never again; the store page opens.
    void PedirReview();
};

}  // namespace qm
