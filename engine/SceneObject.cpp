/*
 * Keeps a tree of named objects consistent while it is edited, and turns the tree into world
 * positions, scales and rotations. No world value is cached: each such query walks the parent
 * chain and combines the local values it finds. Edits to activation, sibling order or parent tell
 * the engine that the hierarchy changed and mark the object and its parent for layout. When such
 * an edit flips the effective active state, the subtree is then handed to the engine to activate
 * or deactivate. Placement stamps come from one counter shared by all objects, so stamps of
 * different objects can be compared.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace qm {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    // An exact zero skips the trigonometry and returns the vector without rounding. Otherwise a
    // positive angle turns x towards y: (2, 0) by 90 degrees gives about (0, 2).
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::MarkLayoutDirty() {
    // The clock is raised before it is copied, so this stamp is above all earlier ones: at clock 7
    // the object gets 8, and placementClock() then reads 8.
    placementStamp_ = ++placementClock_;
    KeepLayoutDirty();
}

void SceneObject::KeepLayoutDirty() {
    layoutDirty_ = true;
    // Every ancestor, without stopping at one already marked: a layout pass may leave a mark
    // below a cleared ancestor (an inactive child), and the walk is a handful of steps.
    for (SceneObject* p = parent_; p; p = p->parent_) p->descendantDirty_ = true;
}

uint64_t SceneObject::worldPlacementStamp() const {
    // A mark does not stamp the descendants, so a moved ancestor shows only through this walk: own
    // stamp 4, parent 9 and root 2 give 9.
    uint64_t stamp = 0;
    for (const SceneObject* o = this; o; o = o->parent_)
        stamp = std::max(stamp, o->placementStamp_);
    return stamp;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    engine_->HierarchyChanged();
    MarkLayoutDirty();
    if (parent_) parent_->MarkLayoutDirty();
    // Under an inactive parent only the object's own flag changed, not its effective state, so
    // there is nothing to activate or deactivate.
    if (!parentActive || destroyed_) return;
    if (active)
        engine_->ActivateTree(*this);
    else
        engine_->DeactivateTree(*this);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        LogMisuse("GetChild(" + std::to_string(index) + ") on '" + path() + "' with " +
                      std::to_string(childCount()) + " children",
                  "check childCount() first");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() const {
    // The list holds the owning pointers. An entry must be moved out before it is erased, or the
    // erase frees the object.
    return engine_->ContainerOf(const_cast<SceneObject&>(*this));
}

int SceneObject::siblingIndex() const {
    auto& list = siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = siblings();
    int current = siblingIndex();
    if (current < 0) return;
    // The list holds at least this object here, so the upper bound is never below 0. In a list of
    // four, -5 becomes 0 and 99 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    auto self = std::move(list[static_cast<size_t>(current)]);
    // The index is the final position, counted with the object already taken out. Moving A to 2 in
    // A B C D leaves B C D, then gives B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
    engine_->HierarchyChanged();
    MarkLayoutDirty();
    if (parent_) parent_->MarkLayoutDirty();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()) - 1);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // A cycle would keep the loops over parent_ from ending.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            LogMisuse("SetParent would make '" + path() + "' its own ancestor",
                      "pick a parent outside its subtree");
            return;
        }
    }
    // World position, active state and the owning list must be read while parent_ still names the
    // old parent.
    Vec3 world = position();
    bool wasActive = activeInHierarchy();
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // This local holds ownership between the two lists, so the erase below drops only an empty
    // pointer.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    if (parent_) parent_->MarkLayoutDirty();
    parent_ = newParent;
    engine_->HierarchyChanged();
    MarkLayoutDirty();
    if (parent_) parent_->MarkLayoutDirty();
    (newParent ? newParent->children_ : engine_->roots_).push_back(std::move(self));
    // Must follow the change of parent_, because setPosition converts through the new parent. Only
    // the position is kept; local rotation and scale stay as they are, so their world values may
    // change.
    if (keepWorldPosition) setPosition(world);
    // Under a destroyed parent the object is freed with it, so it is destroyed too (its
    // sequences stop and it gets no more callbacks but OnDisable/OnDestroy at the flush).
    if (newParent && newParent->destroyed_ && !destroyed_) engine_->MarkDestroyed(*this);
    // Freed at the flush wherever it now is, even outside the destroyed subtree it came from.
    if (destroyed_) engine_->pendingDestroy_.push_back(this);
    bool nowActive = activeInHierarchy();
    // A move between two active parents, or two inactive ones, leaves the effective state alone
    // and runs no activation step.
    if (destroyed_ || wasActive == nowActive) return;
    if (nowActive)
        engine_->ActivateTree(*this);
    else
        engine_->DeactivateTree(*this);
}

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const SceneObject* current = this;
    size_t start = 0;
    // Each round matches one path part among the direct children and descends into the first
    // match, without going back to try a later child of the same name. "Panel/Button" looks for
    // "Panel", then from offset 6 for "Button".
    while (current) {
        size_t slash = nameOrPath.find('/', start);
        std::string_view part = nameOrPath.substr(start, slash - start);
        const SceneObject* next = nullptr;
        for (auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        // No slash is left, so this was the last part: the result is its match, or null.
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        current = next;
        start = slash + 1;
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, then rotates, then moves, which lifts the point into the parent's space.
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and
    // then (5, 2). z is only shifted, never scaled.
    for (const SceneObject* o = this; o; o = o->parent_) {
        Vec2 scaled{p.x * o->localScale_.x, p.y * o->localScale_.y};
        Vec2 r = Rotate(scaled, o->localRotation_);
        p = {r.x + o->localPosition_.x, r.y + o->localPosition_.y, p.z + o->localPosition_.z};
    }
    return p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undo the chain from the root down to this object.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
    Vec3 p = world;
    // Each level undoes the steps of TransformPoint in reverse order: move, rotate, scale. With
    // the same numbers, (5, 2) becomes (0, 2), (2, 0) and then (1, 0).
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject* o = *it;
        Vec2 d{p.x - o->localPosition_.x, p.y - o->localPosition_.y};
        Vec2 r = Rotate(d, -o->localRotation_);
        // A zero scale flattens the axis and cannot be undone, so the coordinate becomes 0 rather
        // than infinity or NaN.
        float sx = o->localScale_.x == 0 ? 0 : r.x / o->localScale_.x;
        float sy = o->localScale_.y == 0 ? 0 : r.y / o->localScale_.y;
        p = {sx, sy, p.z - o->localPosition_.z};
    }
    return p;
}

Vec3 SceneObject::position() const {
    // The local position is a point in the parent's space, so the conversion starts at the parent;
    // starting here would apply this object's own transform as well.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 SceneObject::lossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so under a rotated ancestor the factors
    // follow the local axes, not the world's.
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

float SceneObject::rotation() const {
    float r = 0;
    for (const SceneObject* o = this; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint32_t hooks, uint32_t kinds) {
    Component& c = *component;
    // Owner, kinds and hooks are set before the engine hears of the component. The reference stays
    // valid after the move, since only the pointer changes hands.
    c.object_ = this;
    c.kinds_ = kinds;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    MarkLayoutDirty();
    engine_->ComponentAttached(c);
}

}  // namespace qm
