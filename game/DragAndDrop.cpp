/*
 * Keeps the dragged object under the pointer by turning each event's screen position into a world
 * point at a fixed camera depth.
 */
#include "game/DragAndDrop.h"

#include "engine/Engine.h"
#include "engine/PointerEventData.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"

namespace qm {

void DragAndDrop::OnDrag(const PointerEventData& event) {
    RenderSystem* render = RenderSystem::Of(engine());
    if (!render) return;
    object().setPosition(
        render->camera().ScreenToWorldPoint({event.position.x, event.position.y, kProfundidad}));
}

}  // namespace qm
