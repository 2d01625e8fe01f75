#pragma once
// A circle collider: radius and offset in the object's local units; the radius scales with the
// larger of the object's x and y scale.

#include "engine/Collider2D.h"

namespace qm {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }

    ColliderGeometry WorldGeometry() const override;
    ShapeInputs shapeInputs() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace qm
