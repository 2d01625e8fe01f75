/*
 * Works out a component's kind bits at run time by trying one dynamic_cast per kind, so a subclass
 * also gets the bits of its bases. The full headers are needed because dynamic_cast takes only
 * complete class types.
 */
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace qm {

uint32_t Component::KindsOf(Component& c) {
    uint32_t bits = 0;
    // The tests are independent, not a chain: a component that is both a Graphic and an Image gets
    // 2 | 4 = 6.
    if (dynamic_cast<RectTransform*>(&c)) bits |= kKindRectTransform;
    if (dynamic_cast<Graphic*>(&c)) bits |= kKindGraphic;
    if (dynamic_cast<Image*>(&c)) bits |= kKindImage;
    if (dynamic_cast<Text*>(&c)) bits |= kKindText;
    if (dynamic_cast<SpriteRenderer*>(&c)) bits |= kKindSpriteRenderer;
    if (dynamic_cast<Canvas*>(&c)) bits |= kKindCanvas;
    if (dynamic_cast<Animator*>(&c)) bits |= kKindAnimator;
    if (dynamic_cast<LayoutController*>(&c)) bits |= kKindLayoutController;
    if (dynamic_cast<Rigidbody2D*>(&c)) bits |= kKindRigidbody2D;
    return bits;
}

}  // namespace qm
