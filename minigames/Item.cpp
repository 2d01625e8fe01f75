/*
 * Places an item on the spawn line, moves it down and retires it at the despawn zone.
 * CalcularStartPosition moves the item to one random column after another and lets
 * ExisteOverlapEntreItems judge each. Retiring only deactivates the object, so it can be used
 * again.
 */
#include "minigames/Item.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/RenderSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace qm {

bool Item::CalcularStartPosition(const SceneObject& spawnPosition) {
    RenderSystem* render = RenderSystem::Of(engine());
    if (!render) return false;
    const Camera& camara = render->camera();
    const ScreenRect& vista = camara.viewport();
    const float y = spawnPosition.position().y;
    const Vec3 antes = object().position();
    for (int intento = 0; intento < kIntentosMaximos; ++intento) {
        const int columna = engine().random().Range(0, static_cast<int>(vista.w));
        // Columns count from the view's left edge: with vista.x 100 and column 200 the screen x is
        // 300.
        const Vec3 mundo = camara.ScreenToWorldPoint({vista.x + columna, vista.y, 0});
        object().setPosition({mundo.x, y, 0});
        if (!ExisteOverlapEntreItems()) return true;
    }
    object().setPosition(antes);
    return false;
}

bool Item::ExisteOverlapEntreItems() const {
    Physics2D* fisica = Physics2D::Of(engine());
    if (!fisica) return false;
    const Vec2 p = object().position().xy();
    // The circle only gathers candidates. An active item could find its own collider here, so
    // placement has to come before activation.
    for (const Collider2D* c : fisica->OverlapCircleAll(p, radio))
        if (c->bounds().Contains(p)) return true;
    return false;
}

void Item::FixedUpdate() {
    if (Rigidbody2D* cuerpo = GetComponent<Rigidbody2D>())
        cuerpo->MovePosition(cuerpo->position() +
                             Vec2{0, -velocidad * static_cast<float>(time().fixedDeltaTime)});
}

void Item::OnTriggerEnter2D(Collider2D& other) {
    if (!other.destroyed() && other.object().CompareTag("DespawnPosition"))
        object().SetActive(false);
}

}  // namespace qm
