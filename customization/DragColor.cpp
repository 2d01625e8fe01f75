#include "customization/DragColor.h"

#include <algorithm>
#include <cmath>

#include "customization/ColorPickerV.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"
#include "persistence/Helper.h"

namespace qm {

namespace {
// The handle draws in front of the gradient.
constexpr float kProfundidad = -1;

Vec2 Tamano(const RectTransform& rt) {
    return rt.laidOut() ? rt.size() : rt.sizeDelta();
}

Color Multiplicar(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, std::min(1.0f, a.a * b.a)};
}
}  // namespace

void DragColor::Start() {
    CalcularLimites();
    firstPos = Local();
    changeColor();
}

void DragColor::CalcularLimites() {
    RectTransform* area = panel.get();
    RectTransform* propio = GetComponent<RectTransform>();
    if (!area || !propio) return;
    // The area's bottom-left corner in the handle's parent space: its pivot (written by the
    // layout, or the anchored position before the first layout) plus the corner's offset.
    const Vec2 tamano = Tamano(*area);
    const Vec2 pivote =
        area->laidOut() ? area->object().localPosition().xy() : area->anchoredPosition();
    const Vec2 esquina = pivote - Vec2{tamano.x * area->pivot().x, tamano.y * area->pivot().y};
    const float tercio = Tamano(*propio).x / 3;
    xLimMin = esquina.x;
    xLinMax = esquina.x + tamano.x;
    yLimMin = esquina.y + tercio;
    yLimMax = esquina.y + tamano.y - tercio;
}

bool DragColor::isBallInsideArea(float x, float y) const {
    return x >= xLimMin && x <= xLinMax && y >= yLimMin && y <= yLimMax;
}

Color DragColor::getStaturation(const Color& c) const {
    const Color q = Helper::QuantizeColor(c);
    Helper::Hsv hsv = Helper::RgbToHsv(q);
    hsv.s = std::clamp(hsv.s + saturacion, 0.0f, 1.0f);
    return Helper::QuantizeColor(Helper::HsvToRgb(hsv, q.a));
}

void DragColor::changeColor() {
    Image* imagen = gradient.get();
    if (!imagen || !imagen->sprite() || !imagen->sprite()->valid()) return;
    const Sprite& sprite = *imagen->sprite();
    RectTransform* rt = imagen->rectTransform();
    if (!rt) return;
    const Vec2 tamano = Tamano(*rt);
    const Vec3 p = Local();
    // The pixel under the ring, counted from the picture's bottom left; a handle at the
    // area's edge can point one pixel past it, so both are kept inside the picture.
    int columna = static_cast<int>(std::floor(p.x + tamano.x / 2 + tamano.x / 14));
    int fila = static_cast<int>(std::floor(p.y + tamano.y / 2 + tamano.x / 14));
    columna = std::clamp(columna, 0, sprite.width - 1);
    fila = std::clamp(fila, 0, sprite.height - 1);
    colorActual = sprite.bitmap->PixelAt(sprite.x + columna, sprite.y + sprite.height - 1 - fila);
    Color c = colorActual;
    if (!(colorOpaco == Color::Clear())) c = Multiplicar(c, colorOpaco);
    c = getStaturation(c);
    if (Image* vista = colorShow.get()) vista->setColor(c);
    if (ColorPickerV* picker = colorPickerV.get()) picker->tryTextColor(c);
}

void DragColor::PonerLocal(Vec3 local) {
    object().setLocalPosition({local.x, local.y, kProfundidad});
}

void DragColor::MoverA(Vec2 mundo) {
    object().setPosition({mundo.x, mundo.y, object().position().z});
    PonerLocal(Local());
}

void DragColor::Update() {
    Input* input = Input::Of(engine());
    RenderSystem* render = RenderSystem::Of(engine());
    if (!input || !render || input->touchCount() == 0) return;
    const Touch& toque = input->GetTouch(0);
    const Vec3 mundo = render->camera().ScreenToWorldPoint({toque.position.x, toque.position.y, 0});
    const Vec2 dedo{mundo.x, mundo.y};
    switch (toque.phase) {
        case TouchPhase::Began: {
            CalcularLimites();
            Physics2D* fisica = Physics2D::Of(engine());
            Collider2D* bajo = fisica ? fisica->OverlapPoint(dedo) : nullptr;
            firstPos = Local();
            if (bajo && bajo == collider.get()) {
                const Vec3 p = object().position();
                deltaX = dedo.x - p.x;
                deltaY = dedo.y - p.y;
                moveAllowed = true;
                isTouhcInside = false;
                entroAqui = true;
                if (!Dentro()) {
                    moveAllowed = false;
                    PonerLocal(firstPos);
                    changeColor();
                }
            } else {
                MoverA(dedo);
                if (Dentro()) {
                    isTouhcInside = true;
                    changeColor();
                    firstPos = Local();
                } else {
                    moveAllowed = false;
                    isTouhcInside = false;
                    PonerLocal(firstPos);
                }
            }
            break;
        }
        case TouchPhase::Moved:
            // The handle follows a finger that began on it or on the gradient, reading the
            // colour where it lands; past the edge it waits at its last place inside, and the
            // preview keeps the colour read there.
            if (moveAllowed || isTouhcInside) {
                MoverA(moveAllowed ? dedo - Vec2{deltaX, deltaY} : dedo);
                if (Dentro()) {
                    changeColor();
                    firstPos = Local();
                } else {
                    PonerLocal(firstPos);
                }
            }
            break;
        case TouchPhase::Ended:
            moveAllowed = false;
            isTouhcInside = false;
            entroAqui = false;
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

}  // namespace qm
