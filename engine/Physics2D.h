#pragma once
// The scene's 2D physics world on Box2D 2.4: an EngineSystem stepped after the components'
// FixedUpdate in every fixed step of 0.02 s. Colliders and rigid bodies join it while they are
// enabled on active objects; bodies of objects destroyed with a scene leave with them, so each
// scene has its own world (objects kept across scene loads keep their bodies).
//
// A fixed step: bring bodies in line with transforms moved by game code, step Box2D, write
// the bodies back into their transforms, then find trigger contacts that began or ended and
// deliver them to the components of both objects (OnTriggerEnter2D / OnTriggerExit2D with the
// other collider), exits before enters, in collider creation order. A contact is reported once
// per pair, after the step, whichever of the two is the trigger. A pair whose collider was
// destroyed reports no exit.
//
// Queries see triggers and solid colliders alike, and bring the world in line with the
// transforms first, so they find colliders where their objects are now. Colliders returned by
// a query are valid until the end of the frame.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class b2World;
class b2Body;

namespace qm {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final : public EngineSystem {
public:
    static constexpr float kDefaultRayDistance = 1000.0f;

    explicit Physics2D(Vec2 gravity = {0.0f, -9.81f});
    ~Physics2D() override;

    // The installed world of `engine`, or nullptr.
    static Physics2D* Of(Engine& engine);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // Contacts slower than this (world units per second) do not bounce.
    float bounceThreshold() const { return bounceThreshold_; }
    void setBounceThreshold(float speed) { bounceThreshold_ = speed; }

    // --- queries ---
    // The first collider along the ray from `origin`. A zero direction is a point test: the
    // collider under `origin`. A ray that starts inside colliders hits the one under its
    // origin at distance 0. Where several colliders are under a point, the one drawn on top
    // wins, in the renderer's draw order: canvases over world objects, a canvas of a higher
    // sort order over a lower one, world objects by their sprite's sorting order, then the
    // last in hierarchy order (later siblings and children draw over earlier ones).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kDefaultRayDistance);
    // The collider under a point (the topmost, as above), or nullptr.
    Collider2D* OverlapPoint(Vec2 point);
    // Every collider under a point, in draw order (bottom first).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // Every collider whose shape overlaps the circle, in draw order (bottom first).
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);

    // Brings Box2D in line with the transforms now (steps and queries do it themselves).
    void SyncTransforms();
    // One step of `dt` seconds as the fixed step runs it, without the engine's FixedUpdate.
    void Simulate(Engine& engine, double dt);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const;

    // --- EngineSystem ---
    void FixedStep(Engine& engine, double dt) override;

    // --- used by the components ---
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void ApplySettings(Rigidbody2D& body);

private:
    struct ContactFilter;
    struct TriggerPair {
        Handle<Collider2D> a, b;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    void SyncCollider(Collider2D& collider);
    void DropFixture(Collider2D& collider);
    void DropOwnBody(Collider2D& collider);
    void ApplyMass(Rigidbody2D& body);
    void WriteBack(Rigidbody2D& body);
    std::map<PairKey, TriggerPair> FindTriggerPairs();
    void Deliver(Engine& engine, Collider2D& self, Collider2D& other, bool enter);
    std::vector<Collider2D*> PointCandidates(Vec2 point);
    Collider2D* Topmost(const std::vector<Collider2D*>& candidates) const;
    void SortByDrawOrder(std::vector<Collider2D*>& colliders) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactFilter> filter_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::map<PairKey, TriggerPair> touching_;
    float bounceThreshold_ = 1.0f;
    // Steps left out in a row because nothing could change (Simulate), and the length of the
    // last real step.
    static constexpr int kMostStillSteps = 50;
    int stillSteps_ = 0;
    float lastStep_ = -1;
};

}  // namespace qm
