#pragma once
// A 2D rigid body, simulated by the scene's Physics2D in the fixed step. Its object's transform
// follows the body after every step; moving the transform (or an ancestor) from game code
// teleports the body there before the next step.
//
// Dynamic bodies fall with gravity (times the gravity scale), are pushed by forces and by
// solid colliders; kinematic bodies move only by their velocity or MovePosition and push
// dynamic ones; static bodies never move by themselves.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace qm {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next fixed step (velocity change = force × step / mass).
// Impulse: an immediate velocity change of impulse / mass.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Linear and angular damping (0: none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // The body's mass; its colliders' areas only decide how it spreads.
    float mass() const { return mass_; }
    void setMass(float mass);

    // The body's world position and rotation (the object's while the body is not simulated).
    Vec2 position() const;
    float rotation() const;
    // Teleports the body and its object now.
    void setPosition(Vec2 world);
    // Moves to `world` during the next fixed step: the body sweeps there (pushing what is in
    // the way) without gravity or drag, and keeps its own velocity afterwards. A static body
    // is placed there.
    void MovePosition(Vec2 world);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    // Whether the body is in the physics world (enabled component on an active object).
    bool simulated() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    float mass_ = 1;

    // Kept by Physics2D.
    Physics2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 syncedPosition_{};  // the transform as last written or read
    float syncedRotation_ = 0;
    std::optional<Vec2> moveTarget_;
    bool massDirty_ = true;
};

template <>
struct ComponentKind<Rigidbody2D> {
    static constexpr uint32_t bit = kKindRigidbody2D;
};

}  // namespace qm
