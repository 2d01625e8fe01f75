#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace qm {

ColliderGeometry BoxCollider2D::WorldGeometry() const {
    const LocalBox box = localBox();
    const SceneObject& o = object();
    const Vec3 scale = o.lossyScale();
    ColliderGeometry g;
    g.center = o.TransformPoint({box.offset.x, box.offset.y, 0}).xy();
    g.halfSize = {std::fabs(box.size.x * scale.x) * 0.5f, std::fabs(box.size.y * scale.y) * 0.5f};
    g.rotation = o.rotation();
    return g;
}

}  // namespace qm
