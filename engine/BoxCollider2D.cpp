/*
 * Finds the box in local units, from the rect transform or the explicit size, and turns it into a
 * world shape. Both shapeInputs and WorldGeometry start from localBox, so an override changes them
 * together.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace qm {

LocalBox BoxCollider2D::localBox() const {
    const RectTransform* rect = fitRect_ ? object().GetComponent<RectTransform>() : nullptr;
    if (!rect) return {offset(), size_};
    // Before its first layout a rect with both anchors at one point already knows its size.
    Vec2 size = rect->size();
    if (!rect->laidOut() && rect->anchorMin() == rect->anchorMax()) size = rect->sizeDelta();
    const Vec2 pivot = rect->pivot();
    // A pivot of (0, 0) with size 100 x 40 puts the centre at (50, 20); a middle pivot puts it at
    // the origin.
    const Vec2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    return {centre + offset(), size};
}

Collider2D::ShapeInputs BoxCollider2D::shapeInputs() const {
    const LocalBox box = localBox();
    return {box.offset.x, box.offset.y, box.size.x, box.size.y};
}

ColliderGeometry BoxCollider2D::WorldGeometry() const {
    const LocalBox box = localBox();
    const SceneObject& o = object();
    const Vec3 scale = o.lossyScale();
    ColliderGeometry g;
    g.center = o.TransformPoint({box.offset.x, box.offset.y, 0}).xy();
    // A mirrored object has a negative scale; half sizes must stay positive.
    g.halfSize = {std::fabs(box.size.x * scale.x) * 0.5f, std::fabs(box.size.y * scale.y) * 0.5f};
    g.rotation = o.rotation();
    return g;
}

}  // namespace qm
