#pragma once

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or an
// ancestor; without one it is a static collider that follows its object's transform (UI
// objects, zones, walls moved by layout code). The physics world brings its Box2D shape in
// line with the transform before every fixed step and every query, so a collider is where its
// object is drawn.
//
// A collider is found by queries and takes part in contacts only while it is enabled, its
// object is active and it has not been destroyed.

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace qm {

class Physics2D;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;  // half the size
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    // Edges included.
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

// The shape of a collider in world units at one moment.
struct ColliderGeometry {
    bool circle = false;
    Vec2 center;         // world position of the shape's centre
    Vec2 halfSize;       // a box's half width and height (a circle's radius twice)
    float rotation = 0;  // degrees counter-clockwise (boxes)
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // A trigger reports contacts (OnTriggerEnter2D/Exit2D) and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }
    // Shift of the shape's centre from the object's origin, in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(PhysicsMaterial2D material) { material_ = material; }
    // Mass per square unit; a body's mass comes from its colliders unless the body sets one.
    float density() const { return density_; }
    void setDensity(float density) { density_ = density; }

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // The world-space shape now, from the object's transform.
    virtual ColliderGeometry WorldGeometry() const = 0;
    // What WorldGeometry reads besides the transforms up to the root: equal inputs and no
    // placement change give the same world shape.
    using ShapeInputs = std::array<float, 4>;
    virtual ShapeInputs shapeInputs() const = 0;
    // The axis-aligned box around the world shape (centre and extents).
    Bounds2D bounds() const;
    // Whether a world point lies inside the shape (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;

    // Stable identity in creation order, for deterministic contact ordering.
    uint64_t colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    uint64_t id_;
    bool trigger_ = false;
    Vec2 offset_{};
    PhysicsMaterial2D material_{};
    float density_ = 1.0f;

    // Kept by Physics2D.
    Physics2D* world_ = nullptr;  // registered with, while enabled
    b2Body* ownBody_ = nullptr;   // static body of a collider without a rigid body
    b2Fixture* fixture_ = nullptr;
    b2Body* fixtureBody_ = nullptr;
    // The last sync that looked at the shape: the placement clock then, the shape's inputs
    // and the body's frame (a rigid body's synced position and rotation).
    uint64_t syncedAt_ = 0;
    ShapeInputs syncedInputs_{};
    Vec2 syncedFramePos_{};
    float syncedFrameRot_ = 0;
    ColliderGeometry built_{};  // the shape of fixture_, in its body's frame
    bool builtTrigger_ = false;
    PhysicsMaterial2D builtMaterial_{};
    float builtDensity_ = 0;
};

}  // namespace qm
