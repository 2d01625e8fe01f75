#pragma once
// The colour picker's handle: a ring the player drags over the colour gradient (or drops
// there with a tap). The colour under it, adjusted by the brightness factor and the
// saturation offset of the picker's sliders, becomes the preview colour and its text.
//
// It follows the first touch itself, every frame, in world coordinates, so a touch anywhere
// on the gradient moves it; touches elsewhere leave it where it is.

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace qm {

class ColorPickerV;

class DragColor final : public Component {
public:
    // Scene references.
    Handle<RectTransform> panel;  // the area the handle may stand in, a sibling of the handle
    Handle<Image> gradient;       // its picture's pixels match the image's layout units
    Handle<Image> colorShow;      // the preview
    Handle<Image> colorPicker;    // the handle's own image
    Handle<Collider2D> collider;  // the handle's collider
    Handle<ColorPickerV> colorPickerV;

    // The area, in the handle's local coordinates (edges included).
    float xLimMin = 0, xLinMax = 0, yLimMin = 0, yLimMax = 0;
    Color colorActual = Color::Clear();  // the colour last read from the gradient
    Color colorOpaco = Color::Clear();   // the brightness factor; all zero: not set yet
    float saturacion = 0;                // the saturation offset

    // Drag state.
    bool moveAllowed = false;   // the touch began on the handle
    bool isTouhcInside = true;  // a touch that began off the handle was accepted
    bool entroAqui = false;
    float deltaX = 0, deltaY = 0;  // finger to handle, world units
    Vec3 firstPos{};               // the handle's last accepted local position

    float Saturacion() const { return saturacion; }
    void setSaturacion(float s) { saturacion = s; }

    void Start() override;
    void Update() override;

    // Reads the gradient under the handle and shows the result as the preview and its text.
    void changeColor();
    bool isBallInsideArea(float x, float y) const;
    // `c` through 8-bit channels with the saturation offset added (kept within 0..1).
    Color getStaturation(const Color& c) const;
    // The limits from the area's rectangle and the handle's width.
    void CalcularLimites();

private:
    Vec3 Local() const { return object().localPosition(); }
    void PonerLocal(Vec3 local);
    void MoverA(Vec2 mundo);
    bool Dentro() const { return isBallInsideArea(Local().x, Local().y); }
};

}  // namespace qm
