/*
 * Holds a body's settings in the component and mirrors them into a Box2D body while one exists.
 * OnEnable hands the component to Physics2D and OnDisable takes it out. Setters store their value
 * first, so they also work with no body, then either write to the body or have Physics2D apply the
 * settings. Angles are degrees here and radians in Box2D.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
constexpr float kRadToDeg = 180.0f / static_cast<float>(M_PI);
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Physics2D holds on to this component while it is registered, so it must be taken out before
    // its memory goes.
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Of(engine())) {
        physics->Add(*this);
        return;
    }
    LogMisuse("a Rigidbody2D on '" + object().path() + "' without a physics world",
              "install the simulation systems (SimulationSystems::Install) when making the engine");
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (world_) world_->ApplySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) {
        body_->SetLinearVelocity({velocity.x, velocity.y});
        // A zero velocity leaves a sleeping body asleep; anything else must wake it, or it would
        // not move.
        if (velocity.x != 0 || velocity.y != 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        // Box2D takes radians: 180 degrees a second is passed on as about 3.14.
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::setMass(float mass) {
    // A mass of zero or below becomes 0.0001, so that dividing a force by the mass stays possible.
    mass_ = mass > 0 ? mass : 1e-4f;
    massDirty_ = true;
    if (world_) world_->ApplySettings(*this);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return object().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : object().rotation();
}

void Rigidbody2D::setPosition(Vec2 world) {
    // Drops a pending MovePosition, which would otherwise carry the body away from here in the
    // next step.
    moveTarget_.reset();
    Vec3 p = object().position();
    object().setPosition({world.x, world.y, p.z});
    if (body_) {
        body_->SetTransform({world.x, world.y}, body_->GetAngle());
        body_->SetAwake(true);
        // Read back from the object, not copied from `world`, because parent transforms may round
        // the value.
        syncedPosition_ = object().position().xy();
    }
}

void Rigidbody2D::MovePosition(Vec2 world) {
    moveTarget_ = world;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not kept for later as a velocity is.
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter({force.x, force.y}, true);
    else
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace qm
