#pragma once
// A rectangle collider. Its size and offset are in the object's local units and scale with
// the object. Where the box comes from is LocalBox(): the explicit size by default; a subclass
// may take it from elsewhere.

#include "engine/Collider2D.h"

namespace qm {

// A box in an object's local units: centre offset from the origin and full size.
struct LocalBox {
    Vec2 offset;
    Vec2 size;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }

    // The box in local units that the collider takes.
    virtual LocalBox localBox() const { return {offset(), size_}; }
    ColliderGeometry WorldGeometry() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace qm
