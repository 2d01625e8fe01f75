/*
 * Launches the box from a table of sides and reports a tap on it. Awake fills the tables and
 * fetches the body, and EstablecerPosicionVeloidad needs both. Update narrows a tap down step by
 * step: a touch just begun, no interface in front, and a collider with the box's tag under the
 * finger.
 */
#include "minigames/MisteryBox.h"

#include <stdexcept>
#include <string>

#include "ads/RewardedAdsManager.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"

namespace qm {

void MisteryBox::Awake() {
    posiciones = {Vec3{-4.8f, 4.0f, 100}, Vec3{-4.8f, 1.0f, 100}, Vec3{4.8f, 4.0f, 100},
                  Vec3{4.8f, 1.0f, 100}};
    // Left sides drift right and right sides left; the upper starts sink slowly while the lower
    // ones rise.
    velocidad = {Vec2{0.5f, -0.1f}, Vec2{0.5f, 0.3f}, Vec2{-0.5f, -0.1f}, Vec2{-0.5f, 0.3f}};
    _rigidbody2D = GetComponent<Rigidbody2D>();
}

void MisteryBox::EstablecerPosicionVeloidad(int ladoSeleccionado) {
    // Both checks come before anything moves, so a failed launch leaves the box as it was.
    if (ladoSeleccionado < 0 || ladoSeleccionado > 3)
        throw std::out_of_range("lado " + std::to_string(ladoSeleccionado) + " fuera de 0..3");
    Rigidbody2D* cuerpo = _rigidbody2D.get();
    if (!cuerpo) throw std::runtime_error("_rigidbody2D es NULL :: Asignar en el inspector");
    const Vec3 inicio = posiciones[ladoSeleccionado];
    object().setPosition(inicio);
    // The body takes only x and y; the depth of 100 stays with the object.
    cuerpo->setPosition({inicio.x, inicio.y});
    cuerpo->setVelocity(velocidad[ladoSeleccionado]);
}

RaycastHit2D MisteryBox::DetectarObjetoGolpeado(Vec2 origen, Vec2 direccion) {
    Physics2D* fisica = Physics2D::Of(engine());
    return fisica ? fisica->Raycast(origen, direccion) : RaycastHit2D{};
}

void MisteryBox::Update() {
    Input* input = Input::Of(engine());
    if (!input || input->touchCount() == 0) return;
    const Touch& toque = input->GetTouch(0);
    if (toque.phase != TouchPhase::Began) return;
    // A panel or pop-up drawn over the box takes the tap itself.
    if (EventSystem* eventos = EventSystem::Of(engine())) {
        SceneObject* encima = eventos->RaycastTop(toque.position);
        // The box itself or one of its children on top does not block the tap.
        if (encima && encima != &object() && !encima->IsChildOf(object())) return;
    }
    RenderSystem* render = RenderSystem::Of(engine());
    if (!render) return;
    const Vec3 mundo =
        render->camera().ScreenToWorldPoint({toque.position.x, toque.position.y, kProfundidad});
    const RaycastHit2D golpe = DetectarObjetoGolpeado({mundo.x, mundo.y}, {0, 0});
    if (!golpe || golpe.collider->object().tag() != object().tag()) return;
    if (RewardedAdsManager* recompensas = RewardedAdsManager::Instance())
        recompensas->getRecompenza();
}

}  // namespace qm
