/*
 * Mirrors the engine's colliders and rigidbodies into a Box2D world and carries the results back.
 * A rigidbody has a Box2D body; a collider becomes a fixture on its rigidbody's body, or on a
 * static body of its own when none in this world carries it. Adding a collider only lists it:
 * SyncTransforms builds and refreshes fixtures, and the ray and overlap queries and Simulate run
 * it first. Simulate then steps the world, writes moved bodies back to their objects, and compares
 * the trigger overlaps with those of the previous step to send enter and exit calls.
 */
#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace qm {

namespace {

constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
constexpr float kRadToDeg = 180.0f / static_cast<float>(M_PI);
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D cannot hold shapes without area; a collider sized 0 is this small instead.
constexpr float kMinHalfSize = 0.001f;
// A fixture is rebuilt when its shape moved in its body's frame by more than this.
constexpr float kShapeTolerance = 1e-4f;

// Reads back the pointer that SyncCollider stored in the fixture. Callers check the result with
// Usable, since a destroyed collider can keep its fixture until the next sync.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Usable(const Collider2D* c) {
    return c && !c->destroyed();
}

// `g` seen from a body at `bodyPos` turned by `bodyRot` degrees.
ColliderGeometry InBodyFrame(ColliderGeometry g, Vec2 bodyPos, float bodyRot) {
    // Turning by the negative angle undoes the body's rotation: for a body at (1, 0) turned 90
    // degrees, a center at (1, 2) has the offset (0, 2) and becomes (2, 0) in the body's frame.
    const float r = -bodyRot * kDegToRad;
    const Vec2 d = g.center - bodyPos;
    g.center = {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
    g.rotation -= bodyRot;
    return g;
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= kShapeTolerance;
}

bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    // Rotation is left out for circles, as turning a circle about its own center does not change
    // it.
    return a.circle == b.circle && Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) &&
           Near(a.halfSize.x, b.halfSize.x) && Near(a.halfSize.y, b.halfSize.y) &&
           (a.circle || Near(a.rotation, b.rotation));
}

// Draw order, as the renderer draws: world objects behind the canvases (by their sprite's
// sorting order), canvases by sort order, then hierarchy order (sibling indices from the root).
// Later compares greater.
std::vector<int> DrawOrderKey(const SceneObject& object) {
    // Collected from the object up to the root and appended in reverse, so keys compare from the
    // root down. A parent {0, 5, 2} is a prefix of its child {0, 5, 2, 0} and therefore sorts
    // before it, which puts the child on top.
    std::vector<int> path;
    const SceneObject* root = &object;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        path.push_back(o->siblingIndex());
        root = o;
    }
    std::vector<int> key;
    if (const Canvas* canvas = root->GetComponent<Canvas>(); canvas && canvas->enabled()) {
        key = {1, canvas->sortOrder()};
    } else {
        const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
        key = {0, sprite ? sprite->sortingOrder() : 0};
    }
    key.insert(key.end(), path.rbegin(), path.rend());
    return key;
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

// Trigger contacts are found by Physics2D itself after each step (Box2D makes no contacts
// between two bodies that are not dynamic, and a kinematic item must still enter a static
// zone), so Box2D only handles solid contacts.
struct Physics2D::ContactFilter final : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

Physics2D::Physics2D(Vec2 gravity)
    : world_(std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y})),
      filter_(std::make_unique<ContactFilter>()) {
    // Box2D keeps only the raw pointer, so filter_ has to own the filter for as long as the world
    // uses it.
    world_->SetContactFilter(filter_.get());
}

Physics2D::~Physics2D() {
    // The Box2D objects die with the world while the components may live on, so their pointers are
    // cleared to keep later calls from reaching into freed memory.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->fixtureBody_ = nullptr;
        c->ownBody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

Physics2D* Physics2D::Of(Engine& engine) {
    return engine.GetSystem<Physics2D>();
}

Vec2 Physics2D::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

int Physics2D::bodyCount() const {
    // Includes the static bodies made for colliders that have no rigidbody here.
    return world_->GetBodyCount();
}

// ---------------------------------------------------------------- membership

void Physics2D::Add(Collider2D& collider) {
    if (collider.world_ == this) return;
    // A collider is listed in one world at a time, so it leaves the old one, with its fixture,
    // before joining this one.
    if (collider.world_) collider.world_->Remove(collider);
    collider.world_ = this;
    colliders_.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    if (collider.world_ != this) return;
    // Runs before the own body goes, because it needs fixtureBody_ alive to destroy the fixture
    // and to find the rigidbody whose mass changes.
    DropFixture(collider);
    DropOwnBody(collider);
    collider.world_ = nullptr;
    std::erase(colliders_, &collider);
}

void Physics2D::Add(Rigidbody2D& rb) {
    if (rb.world_ == this) return;
    if (rb.world_) rb.world_->Remove(rb);
    rb.world_ = this;
    bodies_.push_back(&rb);
    b2BodyDef def;
    const Vec3 p = rb.object().position();
    def.position = {p.x, p.y};
    def.angle = rb.object().rotation() * kDegToRad;
    def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    rb.body_ = world_->CreateBody(&def);
    // Records the pose the body was created with, so the next SyncTransforms does not take it for
    // a move.
    rb.syncedPosition_ = p.xy();
    rb.syncedRotation_ = rb.object().rotation();
    rb.massDirty_ = true;
    ApplySettings(rb);
}

void Physics2D::Remove(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    if (rb.body_) {
        // Keep what the body was doing, for when it is enabled again.
        b2Vec2 v = rb.body_->GetLinearVelocity();
        rb.velocity_ = {v.x, v.y};
        rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
        // DestroyBody frees the body's fixtures too, so the colliders must forget theirs. Those
        // still listed get a new fixture at the next sync.
        for (Collider2D* c : colliders_)
            if (c->fixtureBody_ == rb.body_) {
                c->fixture_ = nullptr;
                c->fixtureBody_ = nullptr;
            }
        world_->DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }
    rb.world_ = nullptr;
    rb.moveTarget_.reset();
    std::erase(bodies_, &rb);
}

void Physics2D::ApplySettings(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    body->SetType(ToBox2D(rb.type_));
    body->SetGravityScale(rb.gravityScale_);
    body->SetLinearDamping(rb.drag_);
    body->SetAngularDamping(rb.angularDrag_);
    body->SetFixedRotation(rb.freezeRotation_);
    // Changing the type or the fixed rotation makes Box2D recompute the mass from the fixtures, so
    // the rigidbody's own mass has to be put back.
    rb.massDirty_ = true;
    ApplyMass(rb);
}

void Physics2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || !rb.massDirty_) return;
    rb.massDirty_ = false;
    // The flag is already cleared here for bodies that need no mass; a later change to dynamic
    // goes through ApplySettings, which sets it again.
    if (body->GetType() != b2_dynamicBody) return;
    // Box2D first derives mass, center and inertia from the fixture densities, then mass and
    // inertia are scaled to the wanted mass. Fixtures weighing 4 with mass_ 2 give k = 0.5, so the
    // inertia halves and the center stays.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        const float k = rb.mass_ / md.mass;
        md.I *= k;
        md.mass = rb.mass_;
    } else {
        // Without mass from fixtures there is nothing to scale: the mass sits at the body's
        // origin, and zero inertia means that torques do not turn it.
        md.mass = rb.mass_;
        md.center = {0, 0};
        md.I = 0;
    }
    body->SetMassData(&md);
}

void Physics2D::DropFixture(Collider2D& c) {
    if (c.fixture_ && c.fixtureBody_) {
        c.fixtureBody_->DestroyFixture(c.fixture_);
        // Destroying a fixture makes Box2D recompute the body's mass, which overwrites the one
        // ApplyMass had set.
        for (Rigidbody2D* rb : bodies_)
            if (rb->body_ == c.fixtureBody_) rb->massDirty_ = true;
    }
    c.fixture_ = nullptr;
    c.fixtureBody_ = nullptr;
}

void Physics2D::DropOwnBody(Collider2D& c) {
    if (!c.ownBody_) return;
    // The fixture on this body is freed along with it, so its pointers are cleared first.
    if (c.fixtureBody_ == c.ownBody_) {
        c.fixture_ = nullptr;
        c.fixtureBody_ = nullptr;
    }
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

// ---------------------------------------------------------------- transforms

void Physics2D::SyncTransforms() {
    // The order matters: bodies take their new pose first, colliders are then placed relative to
    // that pose, and masses come last because rebuilt fixtures mark them dirty.
    for (Rigidbody2D* rb : bodies_) {
        const Vec2 p = rb->object().position().xy();
        const float r = rb->object().rotation();
        // An exact comparison is enough, since WriteBack stores the very values it reads back from
        // the object. Only a move made elsewhere gets past this test, so the simulation's own
        // result is not pushed into the body again.
        if (p == rb->syncedPosition_ && r == rb->syncedRotation_) continue;
        rb->body_->SetTransform({p.x, p.y}, r * kDegToRad);
        // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
        rb->body_->SetAwake(true);
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = r;
    }
    for (Collider2D* c : colliders_) SyncCollider(*c);
    for (Rigidbody2D* rb : bodies_) ApplyMass(*rb);
}

void Physics2D::SyncCollider(Collider2D& c) {
    // A destroyed collider that is still listed loses its fixture here, so that later steps and
    // queries do not find it.
    if (c.destroyed()) {
        DropFixture(c);
        DropOwnBody(c);
        return;
    }
    Rigidbody2D* rb = c.attachedRigidbody();
    // A rigidbody that is not in this world does not count, and the collider then stands on a
    // static body of its own.
    const bool onBody = rb && rb->world_ == this;
    // Nothing that places the collider, nor its shape, body or settings, changed since the
    // last sync: its world shape, and so its fixture, is the one that sync left.
    const Collider2D::ShapeInputs inputs = c.shapeInputs();
    // The fixture is on `body` and built with the collider's settings.
    auto fixtureFits = [&c](const b2Body* body) {
        return c.fixture_ && body && c.fixtureBody_ == body && c.builtTrigger_ == c.trigger_ &&
               c.builtMaterial_ == c.material_ && c.builtDensity_ == c.density_;
    };
    // With a rigidbody, the frame of the last sync must match too: the fixture is stored in body
    // coordinates, so an unchanged world shape needs other local values once the body's pose
    // differs.
    if (c.object().worldPlacementStamp() <= c.syncedAt_ && inputs == c.syncedInputs_ &&
        fixtureFits(onBody ? rb->body_ : c.ownBody_) &&
        (!onBody || (rb->syncedPosition_ == c.syncedFramePos_ &&
                     rb->syncedRotation_ == c.syncedFrameRot_)))
        return;
    b2Body* body;
    Vec2 framePos;
    float frameRot;
    if (onBody) {
        // A rigidbody has taken over, so the static body from the time without one would be left
        // behind in the world.
        DropOwnBody(c);
        body = rb->body_;
        framePos = rb->syncedPosition_;
        frameRot = rb->syncedRotation_;
    } else {
        framePos = c.object().position().xy();
        frameRot = c.object().rotation();
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {framePos.x, framePos.y};
            def.angle = frameRot * kDegToRad;
            c.ownBody_ = world_->CreateBody(&def);
        } else {
            const b2Vec2 bp = c.ownBody_->GetPosition();
            const float ba = c.ownBody_->GetAngle();
            // Box2D updates its broad phase on SetTransform, so a body that is already in place is
            // left alone.
            if (bp.x != framePos.x || bp.y != framePos.y || ba != frameRot * kDegToRad)
                c.ownBody_->SetTransform({framePos.x, framePos.y}, frameRot * kDegToRad);
        }
        body = c.ownBody_;
    }

    // Recorded before the comparison below, so a sync that finds the fixture still right also lets
    // the next one return early.
    c.syncedAt_ = SceneObject::placementClock();
    c.syncedInputs_ = inputs;
    c.syncedFramePos_ = framePos;
    c.syncedFrameRot_ = frameRot;
    // In the body's frame a shape that moves along with its body stays the same: a collider 1 unit
    // ahead of a body going from (0, 0) to (5, 0) is at (1, 0) both times, and the fixture is
    // kept. The tolerance absorbs the rounding of the conversion.
    ColliderGeometry local = InBodyFrame(c.WorldGeometry(), framePos, frameRot);
    if (fixtureFits(body) && SameShape(local, c.built_)) return;

    DropFixture(c);
    // CreateFixture copies the shape that def points to, so these locals need to live only until
    // that call.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (local.circle) {
        circle.m_p = {local.center.x, local.center.y};
        // A circle takes its radius from halfSize.x alone.
        circle.m_radius = std::max(local.halfSize.x, kMinHalfSize);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(local.halfSize.x, kMinHalfSize),
                     std::max(local.halfSize.y, kMinHalfSize), {local.center.x, local.center.y},
                     local.rotation * kDegToRad);
        def.shape = &box;
    }
    def.friction = c.material_.friction;
    def.restitution = c.material_.bounciness;
    def.restitutionThreshold = bounceThreshold_;
    def.density = c.density_;
    def.isSensor = c.trigger_;
    // ColliderOf reads this back. It stays valid because Remove destroys the fixture before the
    // collider leaves the world.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    c.fixtureBody_ = body;
    c.built_ = local;
    c.builtTrigger_ = c.trigger_;
    c.builtMaterial_ = c.material_;
    c.builtDensity_ = c.density_;
    // CreateFixture has just recomputed the body's mass from densities, so ApplyMass must run
    // again for a rigidbody.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ == body) rb->massDirty_ = true;
}

void Physics2D::WriteBack(Rigidbody2D& rb) {
    // The step does not move static bodies; they follow their object through SyncTransforms.
    if (rb.body_->GetType() == b2_staticBody) return;
    SceneObject& o = rb.object();
    const b2Vec2 p = rb.body_->GetPosition();
    const Vec3 old = o.position();
    // Writes only what the step changed, which leaves the transforms of resting bodies untouched,
    // and keeps z because Box2D knows only x and y.
    if (p.x != rb.syncedPosition_.x || p.y != rb.syncedPosition_.y)
        o.setPosition({p.x, p.y, old.z});
    if (!rb.freezeRotation_) {
        const float world = rb.body_->GetAngle() * kRadToDeg;
        const float parent = o.parent() ? o.parent()->rotation() : 0.0f;
        // The object stores its rotation relative to its parent: a body at 50 degrees under a
        // parent at 30 gets a local rotation of 20.
        if (world != rb.syncedRotation_) o.setLocalRotation(world - parent);
    }
    // Read back from the object, not from the body, because the way through the parent's transform
    // can round. With the body's values, the next SyncTransforms would see that difference as a
    // move from outside.
    rb.syncedPosition_ = o.position().xy();
    rb.syncedRotation_ = o.rotation();
}

// ---------------------------------------------------------------- stepping

void Physics2D::FixedStep(Engine& engine, double dt) {
    Simulate(engine, dt);
}

void Physics2D::Simulate(Engine& engine, double dt) {
    SyncTransforms();
    const float step = static_cast<float>(dt);

    // MovePosition: the body sweeps to the target in this step, at the velocity that takes it
    // there and without gravity or drag; its own velocity, gravity and drag come back after.
    struct Restore {
        Rigidbody2D* rb;
        b2Vec2 velocity;
    };
    std::vector<Restore> restore;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveTarget_) continue;
        const Vec2 target = *rb->moveTarget_;
        // A target serves one step; a new MovePosition is needed for the next.
        rb->moveTarget_.reset();
        b2Body* body = rb->body_;
        // Velocity does not move a static body, and a step of zero would divide by zero below, so
        // these are put on the target directly.
        if (body->GetType() == b2_staticBody || step <= 0) {
            body->SetTransform({target.x, target.y}, body->GetAngle());
            continue;
        }
        restore.push_back({rb, body->GetLinearVelocity()});
        const b2Vec2 p = body->GetPosition();
        // Going from x = 0 to x = 1 in a step of 0.02 s takes a velocity of 50.
        body->SetLinearVelocity({(target.x - p.x) / step, (target.y - p.y) / step});
        body->SetGravityScale(0);
        body->SetLinearDamping(0);
        body->SetAwake(true);
    }

    // Box2D makes contacts only where a dynamic body takes part, and moves only awake bodies,
    // so a world with neither changes in no step: such a step is left out (Box2D's step walks
    // every body several times and reads the system clock for its timers). The shapes moved
    // meanwhile wait in Box2D's list for the next real step, which every kMostStillSteps-th
    // still step is, so that list stays short; a change of step length always steps.
    bool still = step == lastStep_ && restore.empty() && stillSteps_ + 1 < kMostStillSteps;
    // Looking at the rigidbodies is enough, because the bodies made for single colliders are
    // static. An awake kinematic body also forces a step, as it may be moving.
    for (Rigidbody2D* rb : bodies_) {
        if (!still) break;
        if (rb->body_->GetType() == b2_dynamicBody || rb->body_->IsAwake()) still = false;
    }
    if (still) {
        ++stillSteps_;
    } else {
        world_->Step(step, kVelocityIterations, kPositionIterations);
        stillSteps_ = 0;
        lastStep_ = step;
    }

    // Gravity scale and drag come back from the rigidbody's settings; only the velocity had to be
    // saved. Without this the body would fly on at the sweep's speed.
    for (auto& r : restore) {
        if (!r.rb->body_) continue;
        r.rb->body_->SetLinearVelocity(r.velocity);
        r.rb->body_->SetGravityScale(r.rb->gravityScale_);
        r.rb->body_->SetLinearDamping(r.rb->drag_);
    }
    // Done before the trigger calls, so handlers see the objects where the step left them.
    for (Rigidbody2D* rb : bodies_) WriteBack(*rb);

    // Trigger contacts that began or ended in this step.
    std::map<PairKey, TriggerPair> now = FindTriggerPairs();
    // Events are gathered before any is delivered, because handlers can add, remove or destroy
    // colliders. Exits go out ahead of enters.
    std::vector<std::pair<TriggerPair, bool>> events;
    for (auto& [key, pair] : touching_)
        if (!now.count(key)) events.push_back({pair, false});
    for (auto& [key, pair] : now)
        if (!touching_.count(key)) events.push_back({pair, true});
    touching_ = std::move(now);
    for (auto& [pair, enter] : events) {
        Collider2D* a = pair.a.get();
        Collider2D* b = pair.b.get();
        if (!Usable(a) || !Usable(b)) continue;
        Deliver(engine, *a, *b, enter);
        // The first call may have destroyed either collider, so both are looked up again before
        // the other side is told.
        a = pair.a.get();
        b = pair.b.get();
        if (!Usable(a) || !Usable(b)) continue;
        Deliver(engine, *b, *a, enter);
    }
}

std::map<Physics2D::PairKey, Physics2D::TriggerPair> Physics2D::FindTriggerPairs() {
    std::map<PairKey, TriggerPair> pairs;
    struct Query final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    for (Collider2D* c : colliders_) {
        if (!c->fixture_ || !c->fixture_->IsSensor() || !Usable(c)) continue;
        Query q;
        // The query compares bounding boxes only, so it can also report fixtures that do not
        // touch; the exact shape test below sorts those out.
        world_->QueryAABB(&q, c->fixture_->GetAABB(0));
        for (b2Fixture* f : q.found) {
            Collider2D* other = ColliderOf(f);
            // Colliders on the same body do not trigger each other.
            if (other == c || !Usable(other) || f->GetBody() == c->fixtureBody_) continue;
            if (!b2TestOverlap(c->fixture_->GetShape(), 0, f->GetShape(), 0,
                               c->fixtureBody_->GetTransform(), f->GetBody()->GetTransform()))
                continue;
            // Ordering by id gives a pair one key whichever side finds it. Two triggers with ids 7
            // and 3 find each other, both arrive at {3, 7}, and emplace keeps the first entry.
            Collider2D* first = c->colliderId() < other->colliderId() ? c : other;
            Collider2D* second = first == c ? other : c;
            pairs.emplace(PairKey{first->colliderId(), second->colliderId()},
                          TriggerPair{first, second});
        }
    }
    return pairs;
}

void Physics2D::Deliver(Engine& engine, Collider2D& self, Collider2D& other, bool enter) {
    // The collider's own object hears of the contact first, then the object of its rigidbody,
    // unless they are the same, which would call the handlers twice.
    std::vector<Handle<SceneObject>> targets{&self.object()};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->object() != &self.object())
        targets.push_back(&rb->object());
    Handle<Collider2D> otherHandle(&other);
    for (auto& target : targets) {
        SceneObject* o = target.get();
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        std::vector<Handle<Component>> components;
        // Handles are copied before any handler runs, since a handler may add or remove components
        // and so change the list being walked.
        for (auto& c : o->components()) components.emplace_back(c.get());
        for (auto& h : components) {
            Component* c = h.get();
            Collider2D* otherNow = otherHandle.get();
            // Once the other collider is gone there is nothing left to report, so the remaining
            // components and targets are skipped as well.
            if (!otherNow) return;
            if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (enter)
                engine.GuardCall(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*otherNow); });
            else
                engine.GuardCall(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(*otherNow); });
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> Physics2D::PointCandidates(Vec2 point) {
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (Usable(c) && f->TestPoint(p) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return true;
        }
    } q;
    q.p = {point.x, point.y};
    // Box2D can only query an area, so a tiny box around the point picks the candidates and
    // TestPoint decides.
    b2AABB box;
    box.lowerBound = {point.x - kMinHalfSize, point.y - kMinHalfSize};
    box.upperBound = {point.x + kMinHalfSize, point.y + kMinHalfSize};
    world_->QueryAABB(&q, box);
    return q.found;
}

void Physics2D::SortByDrawOrder(std::vector<Collider2D*>& colliders) const {
    std::vector<std::pair<std::vector<int>, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    // Each key is built once here, as building it walks up the hierarchy and a sort compares many
    // times.
    for (Collider2D* c : colliders) keyed.push_back({DrawOrderKey(c->object()), c});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // The id breaks ties, so the result does not depend on the order in which Box2D reported
        // the fixtures.
        return a.second->colliderId() < b.second->colliderId();
    });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

Collider2D* Physics2D::Topmost(const std::vector<Collider2D*>& candidates) const {
    if (candidates.empty()) return nullptr;
    std::vector<Collider2D*> sorted = candidates;
    SortByDrawOrder(sorted);
    // The order runs from back to front, so the last one is on top.
    return sorted.back();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    SyncTransforms();
    RaycastHit2D hit;
    const float len = direction.Length();
    // Box2D's ray cast does not report a shape that contains the start point, so that case is
    // answered first. The hit lies at the origin, with a normal pointing back along the ray, or
    // zero without a direction.
    if (Collider2D* under = Topmost(PointCandidates(origin))) {
        hit.collider = under;
        hit.point = origin;
        hit.normal = len > 0 ? direction * (-1.0f / len) : Vec2{};
        return hit;
    }
    // Without a length there is no ray to cast, and Box2D does not accept one whose ends coincide.
    if (len <= 0 || distance <= 0) return hit;
    const Vec2 dir = direction / len;
    struct Cast final : b2RayCastCallback {
        Collider2D* collider = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider2D* c = ColliderOf(f);
            // Returning -1 makes Box2D ignore this fixture and go on with the ray at its present
            // length.
            if (!Usable(c)) return -1;
            collider = c;
            point = p;
            normal = n;
            fraction = frac;
            // Returning the fraction cuts the ray off at this hit, so later reports can only be
            // nearer and the last one kept is the closest.
            return frac;
        }
    } cast;
    const Vec2 end = origin + dir * distance;
    world_->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    if (!cast.collider) return hit;
    hit.collider = cast.collider;
    hit.point = {cast.point.x, cast.point.y};
    hit.normal = {cast.normal.x, cast.normal.y};
    hit.fraction = cast.fraction;
    // The fraction is a share of the whole ray: 0.25 of a distance of 10 is 2.5.
    hit.distance = cast.fraction * distance;
    return hit;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    SyncTransforms();
    return Topmost(PointCandidates(point));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    SyncTransforms();
    auto found = PointCandidates(point);
    SortByDrawOrder(found);
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius) {
    // A circle without area becomes a point query, which does its own sync.
    if (radius <= 0) return OverlapPointAll(center);
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!Usable(c) || std::find(found.begin(), found.end(), c) != found.end()) return true;
            // The circle's center is already in world coordinates, so its transform must add
            // nothing.
            b2Transform identity;
            identity.SetIdentity();
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                found.push_back(c);
            return true;
        }
    } q;
    q.circle.m_p = {center.x, center.y};
    q.circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    world_->QueryAABB(&q, box);
    SortByDrawOrder(q.found);
    return q.found;
}

}  // namespace qm
