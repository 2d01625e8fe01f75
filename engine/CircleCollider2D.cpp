/*
 * Turns a circle's local radius and offset into its world shape.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace qm {

Collider2D::ShapeInputs CircleCollider2D::shapeInputs() const {
    // A circle has three inputs; the fourth stays 0 so it never signals a change.
    return {offset().x, offset().y, radius_, 0};
}

ColliderGeometry CircleCollider2D::WorldGeometry() const {
    const SceneObject& o = object();
    const Vec3 scale = o.lossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5.
    const float r = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    ColliderGeometry g;
    g.circle = true;
    g.center = o.TransformPoint({offset().x, offset().y, 0}).xy();
    g.halfSize = {r, r};
    g.rotation = o.rotation();
    return g;
}

}  // namespace qm
