#pragma once
// The engine: owns the scene (its root objects), the frame loop, time, the wall clock, the
// random source, the preferences, the app services, templates and the scene registry.
// Subsystems (rendering, input, physics, animation, audio) plug in as EngineSystems.
//
// Frame order (Frame):
//   1. systems' BeginFrame (input)
//   2. fixed steps: FixedUpdate of every component that has one, then systems' FixedStep
//      (physics, triggers)
//   3. Start of components that have not started, then Update of every component that has one
//   4. the scheduler: delayed calls, repeating timers and timed sequences that are due, in the
//      order they became due
//   5. systems' LateUpdate (animation, particles, layout), then Render
//   6. timed sequences waiting for EndOfFrame
//   7. flush: destroyed objects get OnDisable/OnDestroy and are freed; objects made during the
//      frame are started; repeated until nothing new appears
//   8. a requested scene load
// Within each step components run in execution order (lower first), then hierarchy order.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace qm {

class Engine;

// A subsystem that takes part in the frame loop. Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine& engine) {}
    virtual void FixedStep(Engine& engine, double dt) {}
    virtual void LateUpdate(Engine& engine) {}
    virtual void Render(Engine& engine) {}
    // After the flush, once the frame is complete.
    virtual void EndFrame(Engine& engine) {}
    // A scene finished loading (its objects are built and started).
    virtual void SceneLoaded(Engine& engine, int buildIndex) {}
};

struct EngineConfig {
    Clock* clock = nullptr;  // not owned; must outlive the engine. nullptr: the system clock
    uint64_t seed = 0;
    AppPaths paths;
    bool headless = true;
    // In the data folder; empty (or no data folder): in memory.
    std::string preferencesFile = "preferences.txt";
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently made one that is still alive).
    static Engine* Current();

    // --- services ---
    const Time& time() const { return time_; }
    // A number no other frame of any engine of this process shares while this frame runs, and
    // 0 between frames: what a service may remember "for the rest of this frame" by.
    uint64_t frameSerial() const { return inFrame_ ? frameSerial_ : 0; }
    void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    Preferences& preferences() { return preferences_; }
    App& app() { return *app_; }
    TemplateRegistry& templates() { return templates_; }
    bool headless() const { return config_.headless; }

    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        systems_.push_back(std::move(system));
        systemLookups_.clear();
        return ref;
    }
    // The first system of type S (or derived from it); nullptr when none is installed. The
    // answer is remembered per type, so a lookup made every frame costs an index.
    template <class S>
    S* GetSystem() const {
        const size_t key = SystemKey<S>();
        if (key < systemLookups_.size() && systemLookups_[key].known)
            return static_cast<S*>(systemLookups_[key].system);
        S* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<S*>(s.get()))) break;
        if (key >= systemLookups_.size()) systemLookups_.resize(key + 1);
        systemLookups_[key] = {found, true};
        return found;
    }

    // Components of type T run their steps at `order` (lower first; default 0). Set it before
    // components of that type are made.
    template <class T>
    void SetExecutionOrder(int order) {
        executionOrder_[std::type_index(typeid(T))] = order;
    }

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads the scene at the end of the current frame.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests): builds every object, then Awake for all components of
    // active objects in execution order, then Start for the same set.
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    // Keeps a root object (and its subtree) across scene loads; a non-root object is moved to
    // the root first.
    void DontDestroyOnLoad(SceneObject& object);

    // --- objects ---
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A fresh copy of a template under `parent`, named after the template plus "(Clone)",
    // placed at the world `position`. Its components' Awake runs at once when it is active.
    SceneObject* Instantiate(const Template& tpl, SceneObject* parent = nullptr,
                             std::optional<Vec3> position = std::nullopt);
    // By resource path; nullptr (with an error in the log) when there is no such template.
    SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr,
                             std::optional<Vec3> position = std::nullopt);
    // Deferred to the end of the frame. Until then the object stays a child of its parent but
    // gets no more callbacks; its timed sequences stop at once.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys after `seconds` of game time.
    void DestroyAfter(SceneObject* object, double seconds);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // First object with that name in hierarchy order (active objects only unless asked).
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    // An object by slash-separated path of names from a root ("Canvas/Panel/Button").
    SceneObject* FindPath(std::string_view path, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Every object in hierarchy order (depth first, pre-order).
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true);

    // --- loop ---
    // Runs one frame of `dt` real seconds (scaled by the time scale for game time). While the
    // app is paused a frame only moves the wall clock.
    void Frame(double dt);
    // The app goes to the background / comes back. OnApplicationPause runs on every active
    // component, then the preferences are saved.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // Quit is a pause before exit: components see OnApplicationPause(true), preferences are
    // saved, and quitRequested() turns true.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // The process's exit status once this game ends (0 unless the game sets one: a save it
    // cannot use ends the run with 3). The runner reads it when the engine stops.
    void setExitStatus(int status) { exitStatus_ = status; }
    int exitStatus() const { return exitStatus_; }

    // Runs `fn` as the engine runs any game callback: an exception is logged with the
    // component's object path, type and callback name, and ends only that callback.
    // Returns false when it threw.
    bool Guard(Component* component, const char* callback, const std::function<void()>& fn);
    template <class F>
    bool GuardCall(Component* component, const char* callback, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            ReportError(component, callback, e.what());
        } catch (...) {
            ReportError(component, callback, "unknown exception");
        }
        return false;
    }
    void ReportError(Component* component, const char* callback, std::string_view message);

private:
    friend class SceneObject;
    friend class Component;  // its timed sequences and timers live in scheduler_

    // Lifecycle plumbing.
    void ComponentAttached(Component& c);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void AwakeAndEnable(std::vector<Component*>& components);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void StartPending();
    void CollectComponents(SceneObject& object, std::vector<Component*>& out, bool activeOnly);
    // The components of active objects whose class overrides the hook `hookBit`.
    void CollectRunning(SceneObject& object, std::vector<Component*>& out, uint32_t hookBit);
    void SortByExecutionOrder(std::vector<Component*>& components);
    int OrderOf(const Component& c) const;
    void MarkDestroyed(SceneObject& object);
    void FreeObject(SceneObject* object);
    bool Flush();
    void DestroyAllExcept(bool keepSurvivors);
    void SendPause(bool paused);
    // Runs a per-frame hook on every started, enabled, active component whose class overrides
    // it (`hookBit`, a ComponentHookBit), in execution order.
    void ForEachRunning(uint32_t hookBit, const char* callback, void (*hook)(Component&));
    std::vector<std::unique_ptr<SceneObject>>& ContainerOf(SceneObject& object);

    EngineConfig config_;
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    Random random_;
    Preferences preferences_;
    std::unique_ptr<App> app_;
    TemplateRegistry templates_;
    Time time_;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool inFrame_ = false;
    uint64_t frameSerial_ = 0;
    bool framesStarted_ = false;
    bool quitRequested_ = false;
    int exitStatus_ = 0;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct SystemLookup {
        EngineSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemLookup> systemLookups_;  // by SystemKey
    static size_t NextSystemKey() {
        static size_t next = 0;
        return next++;
    }
    template <class S>
    static size_t SystemKey() {
        static const size_t key = NextSystemKey();
        return key;
    }
    std::map<std::type_index, int> executionOrder_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int building_ = 0;  // > 0 while a scene or template is being built: no Awake yet

    std::vector<Handle<SceneObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    std::vector<Handle<Component>> pendingStart_;

    Scheduler scheduler_{*this};
    std::vector<Component*> scratch_;
    // Per hook (Update, FixedUpdate), the components of active objects that override it, in
    // execution order, kept until the set of objects, their activation, order or components
    // changes (HierarchyChanged).
    void HierarchyChanged() { ++hierarchyVersion_; }
    uint64_t hierarchyVersion_ = 1;
    struct RunningList {
        uint64_t version = 0;
        std::vector<Component*> components;
        bool iterating = false;
    };
    RunningList running_[2];  // by the hook bit's index (std::countr_zero)
};

// Logs misuse of the engine API with what to do instead.
void LogMisuse(std::string_view what, std::string_view instead);

}  // namespace qm
