#include "ui/TapAnimation.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
// A world marker stands one unit in front of the camera.
constexpr float kProfundidadMundo = 1;
}  // namespace

void TapAnimation::Start() {
    animator = object().GetComponent<Animator>();
}

void TapAnimation::Update() {
    Input* input = Input::Of(engine());
    if (!input || input->touchCount() == 0) return;
    const Touch& toque = input->GetTouch(0);
    if (toque.phase != TouchPhase::Began) return;
    if (RenderSystem* render = RenderSystem::Of(engine())) {
        // Otherwise on the screen plane, where the canvases lie (depth 0).
        const float profundidad = esDressup ? kProfundidadMundo : 0;
        Vec3 punto =
            render->camera().ScreenToWorldPoint({toque.position.x, toque.position.y, profundidad});
        if (!esDressup) punto.z = 0;
        object().setPosition(punto);
    }
    if (Animator* a = animator.get()) a->Play(kEstado, 0, 0);
}

}  // namespace qm
