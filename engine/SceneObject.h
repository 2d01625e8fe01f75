#pragma once
// A node of the scene tree: name, tag, active flag, parent, ordered children, transform and
// components. The scene owns its root objects, each object owns its children and components.
// Everything else refers to an object through a Handle.
//
// Objects are made by the Engine (CreateObject, Instantiate) and destroyed through
// Engine::Destroy, which takes effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace qm {

class Engine;

class SceneObject final : public EngineObject {
public:
    ~SceneObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Slash-separated names from the root ("Canvas/Panel/Button"), for logs and scripts.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs Awake/OnEnable of components that become active (and Start before their
    // next Update); deactivating runs OnDisable and stops their timed sequences.
    void SetActive(bool active);

    // True from Engine::Destroy until the object is freed at the end of the frame.
    bool destroyed() const { return destroyed_; }
    bool survivesSceneLoad() const { return survives_; }

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`, or nullptr (with an error in the log) when out of range.
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Position among the parent's children (or the scene's roots); later siblings draw on top.
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the object under `parent` (nullptr: to the scene root), as the last child.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    // A direct child by name, or a slash-separated path of child names ("Panel/Button").
    SceneObject* FindChild(std::string_view nameOrPath) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkLayoutDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkLayoutDirty();
    }
    // Rotation about the view axis, degrees counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        MarkLayoutDirty();
    }
    // World-space position, through every ancestor's transform.
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    // Maps a point from this object's local space to world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::HooksOf<T>(), Component::KindsOf<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = Component::As<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = Component::As<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- layout bookkeeping (read and cleared by the render system) ---
    // Something that places this object changed: its transform, rectangle, parent, children,
    // activation or components. Marks every ancestor as holding a changed descendant, so a
    // layout pass can skip the subtrees where nothing changed.
    void MarkLayoutDirty();
    // The same mark without the stamp below: the object is laid out again although nothing
    // that places it changed (a layout helper, which reads what changes without marking it).
    void KeepLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }
    bool descendantLayoutDirty() const { return descendantDirty_; }
    void ClearLayoutDirty(bool descendantStillDirty) {
        layoutDirty_ = false;
        descendantDirty_ = descendantStillDirty;
    }
    // Every mark also stamps the object from one clock that only goes up, so a later change
    // anywhere carries a higher stamp. The highest stamp from this object up to its root:
    // nothing that places it in the world (its own or an ancestor's transform, rectangle or
    // parent) changed since a reading of placementClock() that is not below it.
    uint64_t worldPlacementStamp() const;
    static uint64_t placementClock() { return placementClock_; }

private:
    friend class Engine;
    SceneObject(Engine& engine, std::string name);

    void Attach(std::unique_ptr<Component> component, uint32_t hooks, uint32_t kinds);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = Component::As<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    std::vector<std::unique_ptr<SceneObject>>& siblings() const;

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool survives_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool layoutDirty_ = true;
    bool descendantDirty_ = false;
    uint64_t placementStamp_ = 0;
    static inline uint64_t placementClock_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace qm
