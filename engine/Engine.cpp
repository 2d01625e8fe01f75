/*
 * Owns the tree of scene objects, runs the components' hooks and drives the frame. Frame advances
 * time, then runs fixed steps, waiting Starts, Updates, timers and the systems, and ends with
 * Flush and any requested scene load. Destroy only marks and queues; the hooks and the freeing
 * come later, so pointers stay usable during the frame. Loops whose hooks may upset their list
 * mostly go through handles and test the flags again before each call. While building_ is above 0,
 * Awake is held back so that a scene or template is complete before its hooks run.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <bit>

#include "engine/Log.h"

namespace qm {

namespace {
Engine* gCurrent = nullptr;
uint64_t gFramesRun = 0;  // of every engine, so no two frames share a serial
// Repeated subtraction of the step can leave the accumulator a hair short of a full step; this
// margin keeps that step from slipping into the next frame.
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 10;
// Bounds the cleanup loops when hooks keep destroying or creating things in answer to each other.
constexpr int kMaxFlushPasses = 32;
}  // namespace

void LogMisuse(std::string_view what, std::string_view instead) {
    Log::Error("Engine misuse: " + std::string(what) + "; " + std::string(instead));
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      // No data folder is an in-memory run (as for App): never a file at the filesystem root.
      preferences_(config_.preferencesFile.empty() || config_.paths.dataDir.empty()
                       ? std::string()
                       : config_.paths.dataDir + "/" + config_.preferencesFile) {
    // A clock from the config is borrowed and has to outlive the engine; otherwise the engine owns
    // one of its own.
    if (config_.clock) {
        clock_ = config_.clock;
    } else {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
    app_ = std::make_unique<App>(config_.paths, config_.headless);
    preferences_.Load();
    gCurrent = this;
}

Engine::~Engine() {
    inFrame_ = false;
    // Hooks run here while the scheduler and the systems still exist, so this has to come before
    // they are cleared. Objects that survive scene loads go too.
    DestroyAllExcept(false);
    scheduler_.Clear();
    systemLookups_.clear();
    systems_.clear();
    // An engine created after this one has taken over as current and stays so.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        LogMisuse("LoadScene(" + std::to_string(buildIndex) + ") of an unregistered scene",
                  "register it with RegisterScene first");
        return;
    }
    // Only noted here: Frame loads it after its Flush, and a later request in the same frame
    // replaces this one.
    pendingScene_ = buildIndex;
}

std::string Engine::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void Engine::LoadSceneNow(int buildIndex) {
    if (inFrame_) {
        LogMisuse("LoadSceneNow during a frame", "use LoadScene, which loads at the end of it");
        LoadScene(buildIndex);
        return;
    }
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        LogMisuse("LoadSceneNow(" + std::to_string(buildIndex) + ") of an unregistered scene",
                  "register it with RegisterScene first");
        return;
    }
    // Finishes the destroys and Starts already asked for before the old scene is torn down.
    Flush();
    DestroyAllExcept(true);
    scheduler_.Sweep();
    activeScene_ = buildIndex;
    // Components added by the builder see building_ above 0 and do not awake yet, so the first
    // Awake finds the whole scene in place. It is a counter because a builder may call
    // Instantiate, which raises it again.
    ++building_;
    try {
        it->second.builder(*this);
    } catch (const std::exception& e) {
        // What was built before the failure stays, and is awoken below like a complete scene.
        Log::Error("Building scene " + it->second.name + " failed: " + e.what());
    }
    --building_;
    std::vector<Component*> list;
    for (auto& root : roots_) CollectComponents(*root, list, true);
    std::erase_if(list, [](Component* c) { return c->awoken_; });  // survivors awoke already
    SortByExecutionOrder(list);
    AwakeAndEnable(list);
    // The Starts wait until the whole list has been through Awake and OnEnable; the systems hear
    // of the scene after that.
    StartPending();
    for (auto& s : systems_) s->SceneLoaded(*this, buildIndex);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // Survival is checked on root objects only, so a child has to be detached to outlive its
    // parent's scene.
    if (object.parent()) object.SetParent(nullptr, true);
    object.survives_ = true;
}

// ---------------------------------------------------------------- objects

std::vector<std::unique_ptr<SceneObject>>& Engine::ContainerOf(SceneObject& object) {
    // The returned list holds the owning pointer: erasing the object's entry there frees it.
    return object.parent_ ? object.parent_->children_ : roots_;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    // Moving the owning pointer into the list does not move the object, so this reference stays
    // good.
    SceneObject& ref = *object;
    ref.parent_ = parent;
    // A child of a destroyed object goes with it: no callbacks, freed at the same flush.
    ref.destroyed_ = parent && parent->destroyed_;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    ref.MarkLayoutDirty();
    HierarchyChanged();
    return ref;
}

SceneObject* Engine::Instantiate(const Template& tpl, SceneObject* parent,
                                 std::optional<Vec3> position) {
    if (parent && parent->destroyed()) {
        LogMisuse(
            "Instantiate of '" + tpl.path + "' under the destroyed object '" + parent->path() + "'",
            "check the parent handle first");
        return nullptr;
    }
    ++building_;
    SceneObject& root = CreateObject(tpl.name + "(Clone)", parent);
    try {
        if (tpl.build) tpl.build(root);
    } catch (const std::exception& e) {
        // A failed build still returns the object with whatever it has so far.
        Log::Error("Building template " + tpl.path + " failed: " + e.what());
    }
    --building_;
    // Set after the build, so it overrides a position from the template, and before Awake, so the
    // hooks already see it.
    if (position) root.setPosition(*position);
    // Inside an outer build nothing awakes here; the outer LoadSceneNow or Instantiate collects
    // these components with its own. An inactive root awakes when it is activated.
    if (building_ == 0 && root.activeInHierarchy()) {
        std::vector<Component*> list;
        CollectComponents(root, list, true);
        SortByExecutionOrder(list);
        AwakeAndEnable(list);
    }
    return &root;
}

SceneObject* Engine::Instantiate(std::string_view templatePath, SceneObject* parent,
                                 std::optional<Vec3> position) {
    const Template* tpl = templates_.Find(templatePath);
    if (!tpl) {
        LogMisuse("Instantiate of the unknown template '" + std::string(templatePath) + "'",
                  "register it in the scene data first");
        return nullptr;
    }
    return Instantiate(*tpl, parent, position);
}

// Marks the whole subtree and ends its routines and timers at once, but calls no hooks: OnDisable
// and OnDestroy follow when the object is freed.
void Engine::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    object.MarkLayoutDirty();
    for (auto& c : object.components_) {
        c->destroyed_ = true;
        scheduler_.StopRoutinesOf(*c);
        scheduler_.CancelTimersOf(*c);
    }
    for (auto& child : object.children_) MarkDestroyed(*child);
}

void Engine::Destroy(SceneObject* object) {
    if (!object) {
        LogMisuse("Destroy(nullptr)", "check the handle before destroying");
        return;
    }
    if (object->destroyed_) {
        // Destroying a child of an object destroyed earlier in the frame is fine: it goes anyway.
        if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), Handle(object)) !=
            pendingDestroy_.end())
            LogMisuse("Destroy called twice on '" + object->path() + "'",
                      "check destroyed() before destroying");
        return;
    }
    MarkDestroyed(*object);
    // Only the top of the subtree is queued, since freeing it takes the children along.
    pendingDestroy_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component) {
        LogMisuse("Destroy(nullptr component)", "check the handle before destroying");
        return;
    }
    if (component->destroyed_) {
        // A component of an object destroyed earlier in the frame goes with it anyway.
        if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(),
                      Handle(component)) != pendingComponentDestroy_.end())
            LogMisuse("Destroy called twice on a " + component->typeName() + " of '" +
                          component->object().path() + "'",
                      "check destroyed() before destroying");
        return;
    }
    // The component stops running from here on, yet stays in its object's list until Flush has
    // called its last hooks and erased it.
    component->destroyed_ = true;
    component->object_->MarkLayoutDirty();
    scheduler_.StopRoutinesOf(*component);
    scheduler_.CancelTimersOf(*component);
    pendingComponentDestroy_.push_back(component);
}

void Engine::DestroyAfter(SceneObject* object, double seconds) {
    if (!object) return;
    Handle<SceneObject> handle(object);
    // The timer has no owning component, so destroying one does not cancel it. The handle tells
    // whether the object still exists when the time comes.
    scheduler_.AddTimer(
        nullptr,
        [this, handle] {
            if (SceneObject* o = handle.get(); o && !o->destroyed()) Destroy(o);
        },
        seconds, -1);
}

void Engine::FreeObject(SceneObject* object) {
    std::vector<Component*> list;
    // Inactive parts are included: a component that awoke earlier is owed its OnDestroy even if
    // its object is now off.
    CollectComponents(*object, list, false);
    for (Component* c : list) {
        if (c->enableNotified_) {
            // Cleared before the call, so a hook that leads back here cannot get a second
            // OnDisable.
            c->enableNotified_ = false;
            GuardCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    // A second pass, so all OnDisable calls of the subtree come before its first OnDestroy. A
    // component that never awoke gets neither.
    for (Component* c : list)
        if (c->awoken_) GuardCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    scheduler_.Sweep();  // coroutine frames of these components go before the components do
    SceneObject* parent = object->parent_;  // read now: the erase frees `object`
    auto& container = ContainerOf(*object);
    auto it = std::find_if(container.begin(), container.end(),
                           [&](auto& p) { return p.get() == object; });
    if (it != container.end()) container.erase(it);
    HierarchyChanged();
    if (parent) parent->MarkLayoutDirty();
}

void Engine::DestroyAllExcept(bool keepSurvivors) {
    // An OnDestroy may make new root objects; they belong to the scene that is going too.
    for (int pass = 0; pass < kMaxFlushPasses; ++pass) {
        std::vector<SceneObject*> doomed;
        for (auto& root : roots_)
            if (!keepSurvivors || !root->survives_) doomed.push_back(root.get());
        if (doomed.empty()) break;
        // All doomed objects are marked before any is freed, so an OnDestroy that looks at another
        // root of the scene finds it already destroyed.
        for (SceneObject* o : doomed)
            if (!o->destroyed_) MarkDestroyed(*o);
        for (SceneObject* o : doomed) FreeObject(o);
    }
    // Drops handles whose objects were just freed; those to objects still alive stay queued.
    std::erase_if(pendingDestroy_, [](auto& h) { return !h; });
}

// Repeats because the hooks called here may destroy more or enable components that need a Start.
// Ends at the first pass that finds nothing to do, and returns whether any pass did something.
bool Engine::Flush() {
    bool any = false;
    for (int pass = 0; pass < kMaxFlushPasses; ++pass) {
        bool changed = false;
        scheduler_.Sweep();
        if (!pendingComponentDestroy_.empty()) {
            // Works on a moved-out list, so that destroys requested by the hooks land in a fresh
            // queue for the next pass.
            auto list = std::move(pendingComponentDestroy_);
            pendingComponentDestroy_.clear();
            for (auto& h : list) {
                Component* c = h.get();
                // The component may already have gone together with its object.
                if (!c) continue;
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    GuardCall(c, "OnDisable", [c] { c->OnDisable(); });
                }
                if (c->awoken_) GuardCall(c, "OnDestroy", [c] { c->OnDestroy(); });
                // Clears stopped routines out before the erase below frees the component they
                // belong to.
                scheduler_.Sweep();
                SceneObject* owner = c->object_;
                std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
                owner->MarkLayoutDirty();
                HierarchyChanged();
            }
            changed = true;
        }
        if (!pendingDestroy_.empty()) {
            auto list = std::move(pendingDestroy_);
            pendingDestroy_.clear();
            // An object queued before its parent is freed on its own first; in the other order its
            // handle is empty by the time it comes up.
            for (auto& h : list)
                if (SceneObject* o = h.get()) FreeObject(o);
            changed = true;
        }
        if (!pendingStart_.empty()) {
            StartPending();
            changed = true;
        }
        if (!changed) break;
        any = true;
    }
    return any;
}

SceneObject* Engine::Find(std::string_view name, bool includeInactive) const {
    // Depth first, parents before children. A skipped object hides its whole subtree, so an active
    // child of an inactive object is not found unless includeInactive is set.
    std::function<SceneObject*(SceneObject&)> visit = [&](SceneObject& o) -> SceneObject* {
        if (o.destroyed_ || (!includeInactive && !o.activeSelf_)) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& child : o.children_)
            if (SceneObject* hit = visit(*child)) return hit;
        return nullptr;
    };
    for (auto& root : roots_)
        if (SceneObject* hit = visit(*root)) return hit;
    return nullptr;
}

SceneObject* Engine::FindPath(std::string_view path, bool includeInactive) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots may share a name: when the rest of the path is not found under one, the next root of
    // that name is tried.
    for (auto& root : roots_) {
        if (root->destroyed_ || root->name_ != first) continue;
        if (!includeInactive && !root->activeSelf_) continue;
        SceneObject* hit =
            slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
        // Objects further down the path may be off even though the root is on, so the hit itself
        // is tested again.
        if (hit && !hit->destroyed_ && (includeInactive || hit->activeInHierarchy())) return hit;
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    // Walks the whole active tree even for one hit; the first in depth-first order wins.
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.destroyed_ || !o.activeSelf_) return;
        if (o.tag_ == tag) out.push_back(&o);
        for (auto& child : o.children_) visit(*child);
    };
    for (auto& root : roots_) visit(*root);
    return out;
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) {
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.destroyed_ || (!includeInactive && !o.activeSelf_)) return;
        fn(o);
        // Copied after fn has run, so children it adds to this object are visited too, and changes
        // to the list during the walk do no harm. Roots it adds are not visited, as their list was
        // copied beforehand.
        std::vector<SceneObject*> kids;
        for (auto& child : o.children_) kids.push_back(child.get());
        for (SceneObject* k : kids) visit(*k);
    };
    std::vector<SceneObject*> roots;
    for (auto& root : roots_) roots.push_back(root.get());
    for (SceneObject* r : roots) visit(*r);
}

// ---------------------------------------------------------------- lifecycle

int Engine::OrderOf(const Component& c) const {
    // Looks up the exact class of the object, so a subclass does not inherit the order given to
    // its base. Unlisted classes get 0, and negative orders run before them.
    auto it = executionOrder_.find(std::type_index(typeid(c)));
    return it == executionOrder_.end() ? 0 : it->second;
}

void Engine::ComponentAttached(Component& c) {
    c.order_ = OrderOf(c);
    HierarchyChanged();
    // Added to a destroyed object: it goes with the object and never runs (nor starts routines).
    if (c.object_->destroyed_) c.destroyed_ = true;
    // In the first case the builder's caller awakes the component later, and in the last
    // ActivateTree does so; a destroyed object's component never awakes.
    if (building_ > 0 || c.object_->destroyed_ || !c.object_->activeInHierarchy()) return;
    std::vector<Component*> one{&c};
    AwakeAndEnable(one);
}

// Lists a parent's components before those of its children. With activeOnly the test starts at
// `object`, so the caller has to know that its ancestors are active.
void Engine::CollectComponents(SceneObject& object, std::vector<Component*>& out, bool activeOnly) {
    if (activeOnly && (!object.activeSelf_ || object.destroyed_)) return;
    for (auto& c : object.components_) out.push_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child, out, activeOnly);
}

void Engine::CollectRunning(SceneObject& object, std::vector<Component*>& out, uint32_t hookBit) {
    if (!object.activeSelf_ || object.destroyed_) return;
    // Whether a component is started and enabled is left to the caller of the hook, as that can
    // change without a new list.
    for (auto& c : object.components_)
        if (c->hooks_ & hookBit) out.push_back(c.get());
    for (auto& child : object.children_) CollectRunning(*child, out, hookBit);
}

void Engine::SortByExecutionOrder(std::vector<Component*>& components) {
    // The stable sort keeps components of equal order as collected, parents ahead of children.
    std::stable_sort(components.begin(), components.end(),
                     [](Component* a, Component* b) { return a->order_ < b->order_; });
}

void Engine::AwakeAndEnable(std::vector<Component*>& components) {
    std::vector<Handle<Component>> handles(components.begin(), components.end());
    for (auto& h : handles) {
        Component* c = h.get();
        // Tested afresh for each entry, because the Awake of an earlier one may have destroyed or
        // deactivated this one.
        if (!c || c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call: an Awake that throws is not repeated, nor is one that activates
            // its own object and so comes back here.
            c->awoken_ = true;
            GuardCall(c, "Awake", [c] { c->Awake(); });
        }
        c = h.get();
        // A component that is switched off still awakes, but gets OnEnable only once it is
        // enabled.
        if (c && c->enabled_ && !c->destroyed_ && !c->enableNotified_ &&
            c->object_->activeInHierarchy())
            EnableComponent(*c);
    }
}

void Engine::EnableComponent(Component& c) {
    c.enableNotified_ = true;
    Handle<Component> h(&c);
    GuardCall(&c, "OnEnable", [&c] { c.OnEnable(); });
    // Start runs once in a lifetime, so a later enable queues nothing. The queue flag prevents a
    // double entry when a component is toggled before its Start.
    if (Component* alive = h.get(); alive && !alive->started_ && !alive->queuedForStart_) {
        alive->queuedForStart_ = true;
        pendingStart_.push_back(alive);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    GuardCall(&c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::ActivateTree(SceneObject& object) {
    if (building_ > 0) return;
    std::vector<Component*> list;
    CollectComponents(object, list, true);
    SortByExecutionOrder(list);
    AwakeAndEnable(list);
}

void Engine::DeactivateTree(SceneObject& object) {
    std::vector<Component*> list;
    // Collects regardless of active state, so the components are found even when the object's own
    // flag is already off.
    CollectComponents(object, list, false);
    std::vector<Handle<Component>> handles(list.begin(), list.end());
    for (auto& h : handles) {
        Component* c = h.get();
        if (!c) continue;
        // Routines end with deactivation, while timers are left running.
        scheduler_.StopRoutinesOf(*c);
        if (c->enableNotified_) DisableComponent(*c);
    }
}

void Engine::StartPending() {
    // A Start may enable further components; they are queued anew and started within this same
    // call.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        std::vector<Component*> ready;
        for (auto& h : list) {
            if (Component* c = h.get()) {
                // Cleared even if the component is skipped below for being off, so that the next
                // OnEnable can queue it again.
                c->queuedForStart_ = false;
                ready.push_back(c);
            }
        }
        SortByExecutionOrder(ready);
        std::vector<Handle<Component>> handles(ready.begin(), ready.end());
        for (auto& h : handles) {
            Component* c = h.get();
            if (!c || c->started_ || c->destroyed_ || !c->enabled_ ||
                !c->object_->activeInHierarchy())
                continue;
            c->started_ = true;
            GuardCall(c, "Start", [c] { c->Start(); });
        }
    }
}

// ---------------------------------------------------------------- errors

bool Engine::Guard(Component* component, const char* callback, const std::function<void()>& fn) {
    return GuardCall(component, callback, fn);
}

void Engine::ReportError(Component* component, const char* callback, std::string_view message) {
    std::string where =
        component ? component->object().path() + ", " + component->typeName() + "." + callback
                  : std::string("engine, ") + callback;
    Log::Error(std::string(message) + " [" + where + "]");
}

// ---------------------------------------------------------------- loop

void Engine::Frame(double dt) {
    // While paused only the clock moves on: game time, hooks, cleanup and scene loads all wait.
    if (paused_) {
        clock_->Tick(dt);
        return;
    }
    inFrame_ = true;
    frameSerial_ = ++gFramesRun;
    if (framesStarted_) {
        ++time_.frameCount;
        time_.unscaledDeltaTime = dt;
        time_.deltaTime = dt * time_.timeScale;
        time_.unscaledTime += dt;
        time_.time += time_.deltaTime;
    } else {
        framesStarted_ = true;
        scheduler_.FramesStarted();
        // The first frame runs with a delta of 0 and leaves frameCount and the game times
        // untouched.
        time_.unscaledDeltaTime = time_.deltaTime = 0;
    }
    // Real time passes in every frame, the first included, so N frames of dt move the wall
    // clock by exactly N * dt even though game time starts at 0 in frame 0.
    clock_->Tick(dt);

    for (auto& s : systems_) s->BeginFrame(*this);

    // Uses scaled time, so a timeScale of 0 gives no fixed steps. With steps of 0.02, a delta of
    // 0.05 runs two and carries 0.01 over; another 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // A window that fell far behind (a stall) drops the backlog rather than spiral; a
        // headless run is never behind real time, so it runs every step and stays exact at
        // any --speed.
        if (++steps > kMaxFixedStepsPerFrame && !config_.headless) {
            // With 0.5 s due, 25 steps are owed: ten run, and the eleventh pass ends here with the
            // rest forgotten.
            fixedAccumulator_ = 0;
            break;
        }
        time_.fixedTime += time_.fixedDeltaTime;
        // Within a step the components move first and the systems step after them, so forces or
        // positions set in FixedUpdate count in the same step.
        ForEachRunning(kHookFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(*this, time_.fixedDeltaTime);
    }

    // Gives components enabled since the last frame their Start before the first Update. One
    // enabled during Update gets its Start in Flush below and its first Update next frame.
    StartPending();
    ForEachRunning(kHookUpdate, "Update", [](Component& c) { c.Update(); });

    scheduler_.RunDue();
    for (auto& s : systems_) s->LateUpdate(*this);
    for (auto& s : systems_) s->Render(*this);
    scheduler_.RunEndOfFrame();
    Flush();
    // Has to be off before the load below, or LoadSceneNow would only queue the scene again.
    inFrame_ = false;
    if (pendingScene_ >= 0) {
        int scene = pendingScene_;
        // Cleared before loading, so a LoadScene called by the new scene's hooks is kept for the
        // next frame.
        pendingScene_ = -1;
        LoadSceneNow(scene);
    }
    // Runs after the scene change, so the systems see the new scene here.
    for (auto& s : systems_) s->EndFrame(*this);
}

void Engine::ForEachRunning(uint32_t hookBit, const char* callback, void (*hook)(Component&)) {
    // The list is the one of the last call while nothing that decides it changed (a change
    // made by a hook takes part from the next call, as a fresh list would). Its pointers stay
    // valid through the frame: objects and components are freed only at the end of the frame,
    // and freeing one changes the hierarchy version. A hook may destroy or deactivate
    // components that come later in the list, so those are checked again once the version
    // moved.
    RunningList& running = running_[std::countr_zero(hookBit)];
    std::vector<Component*> fresh;
    std::vector<Component*>* list = &running.components;
    // A nested call for the same hook builds a list of its own, since replacing the cached one
    // would pull it from under the loop that is walking it.
    if (running.iterating || running.version != hierarchyVersion_) {
        for (auto& root : roots_) CollectRunning(*root, fresh, hookBit);
        SortByExecutionOrder(fresh);
        if (!running.iterating) {
            running.components = std::move(fresh);
            running.version = hierarchyVersion_;
        } else {
            list = &fresh;
        }
    }
    const uint64_t built = list == &running.components ? running.version : hierarchyVersion_;
    // Only the call that walks the cached list sets and clears the flag; a nested call must leave
    // it set for the outer loop.
    const bool outer = !running.iterating && list == &running.components;
    if (outer) running.iterating = true;
    for (size_t i = 0; i < list->size(); ++i) {
        Component* c = (*list)[i];
        // Enabling, starting and destroying are read live for each entry, so what an earlier hook
        // did to a later component takes effect in this pass.
        if (!c->started_ || !c->enabled_ || c->destroyed_) continue;
        if (hierarchyVersion_ != built && !c->object_->activeInHierarchy()) continue;
        GuardCall(c, callback, [c, hook] { hook(*c); });
    }
    if (outer) running.iterating = false;
}

void Engine::SendPause(bool paused) {
    std::vector<Component*> list;
    for (auto& root : roots_) CollectComponents(*root, list, true);
    SortByExecutionOrder(list);
    std::vector<Handle<Component>> handles(list.begin(), list.end());
    for (auto& h : handles) {
        Component* c = h.get();
        // Components that are switched off are told as well, as long as they awoke and their
        // object is active.
        if (c && c->awoken_ && !c->destroyed_)
            GuardCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::Pause() {
    if (paused_ || quitRequested_) return;
    paused_ = true;
    SendPause(true);
    // Saved after the hooks, so that preferences they write on the way to the background are
    // included.
    preferences_.Save();
}

void Engine::Resume() {
    if (!paused_ || quitRequested_) return;
    paused_ = false;
    SendPause(false);
    preferences_.Save();
}

void Engine::Quit() {
    if (quitRequested_) return;
    // An engine already paused has told its components, so they do not hear it twice. Once quit is
    // requested, Pause and Resume do nothing and Frame stays in its paused branch.
    if (!paused_) SendPause(true);
    paused_ = true;
    quitRequested_ = true;
    preferences_.Save();
}

}  // namespace qm
