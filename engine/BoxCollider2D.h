#pragma once
// A rectangle collider. Its size and offset are in the object's local units and scale with
// the object. On an object with a RectTransform (a UI object) the box is the rect (its last
// laid-out size, the pivot taken into account) shifted by the offset, so the collider covers
// what is drawn; setting a size explicitly stops that. Where the box comes from is
// localBox(), which a subclass may replace.

#include "engine/Collider2D.h"

namespace qm {

// A box in an object's local units: centre offset from the origin and full size.
struct LocalBox {
    Vec2 offset;
    Vec2 size;
};

class BoxCollider2D : public Collider2D {
public:
    // The explicit size (used without a rect transform, or once set).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        size_ = size;
        fitRect_ = false;
    }
    // Whether the box follows the object's rect transform (true until a size is set).
    bool fitToRect() const { return fitRect_; }
    void setFitToRect(bool fit) { fitRect_ = fit; }

    // The box in local units that the collider takes.
    virtual LocalBox localBox() const;
    ColliderGeometry WorldGeometry() const override;
    ShapeInputs shapeInputs() const override;

private:
    Vec2 size_{1, 1};
    bool fitRect_ = true;
};

}  // namespace qm
