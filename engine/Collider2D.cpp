/*
 * Gives each collider an id, finds its body, and answers bounds and point tests from the
 * subclass's WorldGeometry. Enabling adds it to the physics world; disabling or destroying it
 * removes it if world_ is still set.
 */
#include "engine/Collider2D.h"

#include <atomic>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
std::atomic<uint64_t> gNextColliderId{1};
}

Collider2D::Collider2D() : id_(gNextColliderId++) {}

Collider2D::~Collider2D() {
    if (world_) world_->Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at the collider's own object; a body that is not simulated is passed over
    // and the search goes on upwards.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->simulated()) return rb;
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    ColliderGeometry g = WorldGeometry();
    if (g.circle) return {g.center, g.halfSize};
    const float r = g.rotation * static_cast<float>(M_PI) / 180.0f;
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // Half size (2, 1) turned by 90 degrees gives extents (1, 2).
    return {g.center, {g.halfSize.x * c + g.halfSize.y * s, g.halfSize.x * s + g.halfSize.y * c}};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    ColliderGeometry g = WorldGeometry();
    Vec2 d = p - g.center;
    if (g.circle) return d.x * d.x + d.y * d.y <= g.halfSize.x * g.halfSize.x;
    // Turning the point back by the box's angle lets it be compared with an unrotated box.
    const float r = -g.rotation * static_cast<float>(M_PI) / 180.0f;
    const float lx = d.x * std::cos(r) - d.y * std::sin(r);
    const float ly = d.x * std::sin(r) + d.y * std::cos(r);
    return std::fabs(lx) <= g.halfSize.x && std::fabs(ly) <= g.halfSize.y;
}

void Collider2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Of(engine())) {
        physics->Add(*this);
        return;
    }
    LogMisuse("a " + typeName() + " on '" + object().path() + "' without a physics world",
              "install the simulation systems (SimulationSystems::Install) when making the engine");
}

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace qm
