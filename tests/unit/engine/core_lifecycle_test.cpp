// Lifecycle order of components: load sequence, execution order, objects made during play,
// inactive objects, survivors of a scene load, deferred destroy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Drives the engine through scene loads, frames and hierarchy changes, then checks which component
// hooks ran and in what order. The test components append strings to this one shared list, so a
// single expected vector fixes the order across several objects. The fixture empties the list
// before each test, and a test that cares only about later steps clears it again partway. Most
// tests build a scene in a Load callback, step it with Frames, then compare the list or look
// objects up by name.
std::vector<std::string> gEvents;

// Records its hooks as "<object>.<Hook>" (frame numbers for Update).
class Recorder : public Component {
public:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update@" + std::to_string(time().frameCount)); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

protected:
    // The object's name goes in front, so one list can hold many objects: Awake on "a" becomes
    // "a.Awake". Subclasses call this with labels of their own.
    void Add(const std::string& what) { gEvents.push_back(object().name() + "." + what); }
};
// Runs its steps before everyone else (like the game's manager).
class EarlyRecorder final : public Recorder {};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        gEvents.clear();
        // The order belongs to the type and is set before any scene is loaded. The negative value
        // puts EarlyRecorder ahead of components with no order set, plain Recorder included.
        engine->SetExecutionOrder<EarlyRecorder>(-100);
    }
    // Events that match a prefix, in order.
    std::vector<std::string> Only(const std::string& hookPart) {
        // The text may sit anywhere in an entry, object name included: "Destroy" picks out
        // "goes.OnDestroy", and "Update" would pick out a "FixedUpdate" entry as well.
        std::vector<std::string> out;
        for (auto& e : gEvents)
            if (e.find(hookPart) != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(LifecycleTest, LoadRunsEveryAwakeThenEveryStartInExecutionOrderBeforeTheFirstFrame) {
    Load([](Engine& e) {
        e.CreateObject("a").AddComponent<Recorder>();
        auto& b = e.CreateObject("b");
        e.CreateObject("b1", &b).AddComponent<Recorder>();
        e.CreateObject("manager").AddComponent<EarlyRecorder>();
        auto& hidden = e.CreateObject("hidden");
        hidden.AddComponent<Recorder>();
        // The hooks have not run yet while the callback builds the scene, so switching the object
        // off here, even after adding the component, keeps it out of the list altogether.
        hidden.SetActive(false);
    });
    // Awake and OnEnable come as a pair for each object, while Start waits until every object has
    // had its pair. "manager" leads although it was created last; the others follow hierarchy
    // order.
    std::vector<std::string> expected = {"manager.Awake", "manager.OnEnable", "a.Awake",
                                         "a.OnEnable",    "b1.Awake",         "b1.OnEnable",
                                         "manager.Start", "a.Start",          "b1.Start"};
    EXPECT_EQ(gEvents, expected);
    Frames(1);
    EXPECT_EQ(Only("Update"),
              (std::vector<std::string>{"manager.Update@0", "a.Update@0", "b1.Update@0"}));
}

// A component that makes a new object in its first Update.
class Spawner final : public Component {
public:
    void Update() override {
        if (done_) return;
        // Set before the object is made, so later frames return early and exactly one child
        // appears.
        done_ = true;
        engine().CreateObject("child").AddComponent<Recorder>();
        // Added after AddComponent returns, so whatever stands before this entry ran inside that
        // call.
        gEvents.push_back("spawned");
    }

private:
    bool done_ = false;
};

TEST_F(LifecycleTest, ObjectMadeDuringPlayAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Load([](Engine& e) { e.CreateObject("spawner").AddComponent<Spawner>(); });
    Frames(3);
    // The child is made in the Update of frame 0 and gets no Update in that frame. Its Start comes
    // in frame 1, just ahead of "child.Update@1".
    std::vector<std::string> expected = {"child.Awake", "child.OnEnable", "spawned",
                                         "child.Start", "child.Update@1", "child.Update@2"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(LifecycleTest, InactiveObjectGetsItsHooksWhenFirstActivated) {
    SceneObject* hidden = nullptr;
    Load([&](Engine& e) {
        hidden = &e.CreateObject("hidden");
        hidden->AddComponent<Recorder>();
        hidden->SetActive(false);
    });
    // Frames 0 and 1 pass with the object inactive, which is why its first Update below carries
    // frame number 2.
    Frames(2);
    EXPECT_TRUE(gEvents.empty());
    // Activation runs Awake and OnEnable inside the call, but Start waits for the next frame.
    hidden->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable", "hidden.Start",
                                                 "hidden.Update@2"}));
    gEvents.clear();
    // Once awake and started, an object that is toggled gets only OnDisable and OnEnable; Awake
    // and Start do not repeat.
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hidden.OnDisable", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, SurvivorsOfASceneLoadKeepTheirStateAndAwakeOnce) {
    engine->RegisterScene(1, "one", [](Engine& e) {
        e.CreateObject("stays").AddComponent<Recorder>();
        e.CreateObject("goes").AddComponent<Recorder>();
        e.DontDestroyOnLoad(*e.Find("stays"));
    });
    engine->RegisterScene(2, "two",
                          [](Engine& e) { e.CreateObject("new").AddComponent<Recorder>(); });
    engine->LoadSceneNow(1);
    Frames(1);
    // Drops the first scene's events, so a second Awake of "stays" would show up in the check
    // below.
    gEvents.clear();
    // Only asks for the load, unlike LoadSceneNow above. The old scene stays active until the next
    // frame has run.
    engine->LoadScene(2);
    EXPECT_EQ(engine->activeSceneIndex(), 1) << "a scene load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"new.Awake"}));
    EXPECT_EQ(Only("Destroy"), (std::vector<std::string>{"goes.OnDestroy"}));
    EXPECT_NE(engine->Find("stays"), nullptr);
    EXPECT_EQ(engine->Find("goes"), nullptr);
}

// Leaves something behind when it goes (a farewell effect at the root of the scene).
class LeavesAGhost final : public Component {
public:
    // Runs in the middle of the unload, so the new object joins a scene that is already being
    // taken down.
    void OnDestroy() override { engine().CreateObject("ghost").AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    engine->RegisterScene(1, "one",
                          [](Engine& e) { e.CreateObject("old").AddComponent<LeavesAGhost>(); });
    engine->RegisterScene(2, "two", [](Engine& e) { e.CreateObject("new"); });
    engine->LoadSceneNow(1);
    engine->LoadScene(2);
    Frames(1);
    EXPECT_EQ(engine->Find("ghost", true), nullptr);
    // Only "new" is left as a root; both "old" and the ghost are gone.
    EXPECT_EQ(engine->roots().size(), 1u);
    // The ghost awakes at once like any object made during play, then is torn down in the same
    // unload. It never reaches a frame, so it has no Start or Update.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"ghost.Awake", "ghost.OnEnable", "ghost.OnDisable",
                                                 "ghost.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* parent = nullptr;
    Load([&](Engine& e) {
        parent = &e.CreateObject("parent");
        e.CreateObject("doomed", parent).AddComponent<Recorder>();
        e.CreateObject("sibling", parent);
    });
    Frames(1);
    // A handle, not a plain pointer, because it is tested again after the object has been freed.
    Handle<SceneObject> doomed = parent->GetChild(0);
    engine->Destroy(doomed.get());
    EXPECT_EQ(parent->childCount(), 2) << "still a child until the flush";
    EXPECT_TRUE(doomed->destroyed());
    EXPECT_TRUE(doomed) << "the handle reads empty only once the object is freed";
    gEvents.clear();
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy"}))
        << "no Update after Destroy";
    EXPECT_FALSE(doomed);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name(), "sibling");
}

// Keeps a sequence going from its Awake; it would run on a freed component if the engine
// freed its object without stopping it.
class Looper final : public Recorder {
public:
    void Awake() override {
        // The base call keeps "Awake" in the list; without it, the check that a late component
        // never wakes would pass for the wrong reason.
        Recorder::Awake();
        loop = StartRoutine(Loop());
    }
    Routine Loop() {
        // Has no end of its own, so it stops only when something outside stops it.
        for (;;) co_await NextFrame();
    }
    RoutineId loop{};
};

TEST_F(LifecycleTest, ObjectsThatJoinADestroyedParentGoWithIt) {
    Load([](Engine& e) {
        e.CreateObject("slot");
        e.CreateObject("cat").AddComponent<Looper>();
        e.CreateObject("other");
    });
    Frames(1);
    SceneObject* slot = engine->Find("slot");
    Handle<SceneObject> cat = engine->Find("cat");
    Looper* looper = cat->GetComponent<Looper>();
    engine->Destroy(slot);
    gEvents.clear();

    engine->CreateObject("made late", slot).AddComponent<Looper>();
    // Joining a parent that is already marked marks the cat too, at once and without a Destroy
    // call of its own.
    cat->SetParent(slot);
    EXPECT_TRUE(cat->destroyed());
    EXPECT_FALSE(looper->IsRoutineRunning(looper->loop)) << "its sequence stops at once";
    Handle<SceneObject> late = slot->FindChild("made late");
    EXPECT_TRUE(late->destroyed());
    EXPECT_TRUE(gEvents.empty()) << "a component added under a destroyed parent never wakes";

    // The first frame frees the objects; the second would resume a sequence that had outlived its
    // component.
    Frames(2);
    // "made late" has no entries: it never woke, so it gets neither OnDisable nor OnDestroy.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"cat.OnDisable", "cat.OnDestroy"}));
    EXPECT_FALSE(cat);
    EXPECT_FALSE(late);
}

TEST_F(LifecycleTest, AChildTakenOutOfADestroyedParentIsStillFreedAtTheFlush) {
    Load([](Engine& e) {
        e.CreateObject("child", &e.CreateObject("parent")).AddComponent<Recorder>();
        e.CreateObject("other");
    });
    Handle<SceneObject> child = engine->FindPath("parent/child");
    engine->Destroy(engine->Find("parent"));
    // The child was marked together with its parent, and moving it to a live object does not undo
    // that.
    child->SetParent(engine->Find("other"));
    gEvents.clear();
    Frames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine->Find("other")->childCount(), 0);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, MisuseIsLoggedAndRefused) {
    SceneObject* obj = nullptr;
    Load([&](Engine& e) { obj = &e.CreateObject("thing"); });
    LogCapture log;
    engine->Destroy(obj);
    engine->Destroy(obj);
    EXPECT_EQ(obj->GetChild(3), nullptr);
    // One error for the second Destroy and one for the child index out of range. The object can
    // still be used here because it is freed only at the end of a frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Destroy called twice on 'thing'"));
    EXPECT_TRUE(log.Contains("GetChild(3) on 'thing' with 0 children"));
    Frames(1);
}

TEST_F(LifecycleTest, DestroyingWhatADestroyedParentTakesAlongIsNoMisuse) {
    Load(
        [](Engine& e) { e.CreateObject("cat", &e.CreateObject("slot")).AddComponent<Recorder>(); });
    Handle<SceneObject> cat = engine->FindPath("slot/cat");
    Component* recorder = cat->GetComponent<Recorder>();
    SceneObject* slot = engine->Find("slot");
    LogCapture log;
    engine->Destroy(slot);
    // The cat and its component are already going with the slot, so these calls log nothing. The
    // slot was destroyed directly, so repeating that call below is an error.
    engine->Destroy(cat.get());
    engine->Destroy(recorder);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    engine->Destroy(slot);
    EXPECT_TRUE(log.Contains("Destroy called twice on 'slot'"));
    Frames(1);
    EXPECT_FALSE(cat);
}

// Throws from Update on every frame; the engine must log it and go on.
class Thrower final : public Component {
public:
    void Update() override {
        // Counted before the throw, so the total shows how often the engine made the call, not how
        // often it finished.
        ++calls;
        throw std::runtime_error("the cat fell off the castle");
    }
    int calls = 0;
};

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCallback) {
    Thrower* thrower = nullptr;
    Load([&](Engine& e) {
        auto& tower = e.CreateObject("tower");
        thrower = &e.CreateObject("cat", &tower).AddComponent<Thrower>();
        e.CreateObject("after").AddComponent<Recorder>();
    });
    LogCapture log;
    Frames(2);
    EXPECT_EQ(thrower->calls, 2) << "the component stays enabled";
    // "after" still gets its Update in both frames, so the exception does not cut short the rest
    // of the frame.
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"after.Update@0", "after.Update@1"}));
    // The entry holds the exception's text, then the object's path from its root, then the class
    // and hook that threw.
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "the cat fell off the castle [tower/cat, Thrower.Update]"));
}

// Steps with the physics, and runs every frame through its base.
class Stepper final : public Recorder {
public:
    void FixedUpdate() override { Add("FixedUpdate"); }
};
class Walker : public Component {
public:
    void Update() override { gEvents.push_back(object().name() + ".Update"); }
};
// Overrides nothing itself, so its Update hook can be found only through the base class.
class QuietWalker final : public Walker {};
class Idle final : public Component {};

TEST_F(LifecycleTest, EachPerFrameHookReachesTheComponentsWhoseClassOverridesIt) {
    struct Case {
        const char* what;
        uint32_t hooks, expected;
    };
    for (const Case& c : {
             Case{"neither", Component::HooksOf<Idle>(), 0},
             Case{"Update", Component::HooksOf<Walker>(), kHookUpdate},
             Case{"Update from its base", Component::HooksOf<QuietWalker>(), kHookUpdate},
             Case{"both, Update from its base", Component::HooksOf<Stepper>(),
                  kHookUpdate | kHookFixedUpdate},
         }) {
        EXPECT_EQ(c.hooks, c.expected) << c.what;
    }
    Load([](Engine& e) {
        e.CreateObject("idle").AddComponent<Idle>();
        e.CreateObject("walker").AddComponent<QuietWalker>();
        e.CreateObject("stepper").AddComponent<Stepper>();
    });
    gEvents.clear();
    engine->Frame(0.02);  // frame 0: game time starts at 0, no fixed step yet
    engine->Frame(0.04);  // two fixed steps
    // Within frame 1 both fixed steps come before any Update, and in each frame the walker goes
    // before the stepper, as in the hierarchy.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"walker.Update", "stepper.Update@0",
                                                 "stepper.FixedUpdate", "stepper.FixedUpdate",
                                                 "walker.Update", "stepper.Update@1"}));
}

class Manager final : public Component, public SceneSingleton<Manager> {
public:
    // The result is kept, but the claim itself also destroys the object when another instance
    // already holds the place.
    void Awake() override { claimed = ClaimInstance(); }
    bool claimed = false;
};

TEST_F(LifecycleTest, ASecondSingletonDestroysItsOwnObject) {
    Load([](Engine& e) {
        e.CreateObject("first").AddComponent<Manager>();
        e.CreateObject("second").AddComponent<Manager>();
    });
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->object().name(), "first");
    // The second object is only marked during the load; this frame's end removes it.
    Frames(1);
    EXPECT_EQ(engine->Find("second"), nullptr);
    EXPECT_NE(engine->Find("first"), nullptr);
    // Tears down the whole engine, so nothing after this line may use it.
    engine.reset();
    EXPECT_EQ(Manager::Instance(), nullptr) << "the instance reads empty once its object is gone";
}

TEST_F(LifecycleTest, TemplatesMatchWithoutCaseListInStoredOrderAndNameTheirCopies) {
    auto& reg = engine->templates();
    reg.Register("Prefabs/Gatos/Gato_2", [](SceneObject& root) { root.AddComponent<Recorder>(); });
    reg.Register("Prefabs/Gatos/Gato_10", {});
    reg.Register("Prefabs/Other/Thing", {});
    reg.Register("Prefabs/Gatos/Gato_0", {});
    ASSERT_NE(reg.Find("prefabs/gatos/GATO_10"), nullptr);
    std::vector<std::string> names;
    for (auto* t : reg.ListUnder("PREFABS/gatos")) names.push_back(t->name);
    // Registration order is kept: sorting by name or by number would both put "Gato_0" first.
    // "Thing" lies under another folder and is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Gato_2", "Gato_10", "Gato_0"}));

    Load([](Engine& e) { e.CreateObject("board"); });
    SceneObject* copy =
        engine->Instantiate("prefabs/gatos/gato_2", engine->Find("board"), Vec3{1, 2});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Gato_2(Clone)");
    EXPECT_EQ(copy->parent()->name(), "board");
    EXPECT_EQ(copy->position(), (Vec3{1, 2, 0}));
    // Awake and OnEnable have run by the time Instantiate returns; no frame has passed, so there
    // is no Start.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Gato_2(Clone).Awake", "Gato_2(Clone).OnEnable"}));
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrder) {
    Load([](Engine& e) {
        auto& a = e.CreateObject("a");
        auto& slot1 = e.CreateObject("Espacio_1", &a);
        slot1.setTag("EspacioSpawn");
        auto& hidden = e.CreateObject("Espacio_9", &a);
        hidden.setTag("EspacioSpawn");
        hidden.SetActive(false);
        e.CreateObject("Espacio_0").setTag("EspacioSpawn");
        slot1.AddComponent<Recorder>();
    });
    std::vector<std::string> names;
    for (auto* o : engine->FindAllWithTag("EspacioSpawn")) names.push_back(o->name());
    // The walk goes down into "a" before the next root, so "Espacio_1" precedes "Espacio_0". The
    // inactive "Espacio_9" is skipped, as it is by Find unless its second argument is true.
    EXPECT_EQ(names, (std::vector<std::string>{"Espacio_1", "Espacio_0"}));
    EXPECT_EQ(engine->Find("Espacio_9"), nullptr);
    EXPECT_NE(engine->Find("Espacio_9", true), nullptr);
    EXPECT_EQ(engine->FindPath("a/Espacio_1")->name(), "Espacio_1");
    EXPECT_NE(engine->Find("a")->GetComponentInChildren<Recorder>(), nullptr);
    // GetComponent looks at the object alone; the recorder sits on a child, which only the
    // InChildren lookup reaches.
    EXPECT_EQ(engine->Find("a")->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, WorldPositionGoesThroughParents) {
    Load([](Engine& e) {
        auto& parent = e.CreateObject("parent");
        parent.setLocalPosition({2, 1});
        parent.setLocalScale({2, 2, 1});
        e.CreateObject("child", &parent).setLocalPosition({1, 1});
    });
    SceneObject* child = engine->FindPath("parent/child");
    // The parent's scale applies before its offset: x is 2 + 2 * 1 = 4 and y is 1 + 2 * 1 = 3.
    EXPECT_EQ(child->position(), (Vec3{4, 3, 0}));
    child->setPosition({0, 0});
    // Setting a world position works backwards through the parent: (0 - 2) / 2 = -1 and (0 - 1) /
    // 2 = -0.5.
    EXPECT_EQ(child->localPosition(), (Vec3{-1, -0.5f, 0}));
    // With true the world position is kept and the local one adapts. The child becomes a root
    // placed after "parent", hence sibling index 1.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child->siblingIndex(), 1);
}

// Records its fixed steps; the subclass runs before everyone else and adds nothing of its own.
class FixedRecorder : public Recorder {
public:
    void FixedUpdate() override { Add("Fixed@" + std::to_string(time().frameCount)); }
};
// A type of its own, because execution order is set per type.
class EarlyFixedRecorder final : public FixedRecorder {};

TEST_F(LifecycleTest, FixedUpdateReachesEveryRunningComponentThatDefinesItInExecutionOrder) {
    engine->SetExecutionOrder<EarlyFixedRecorder>(-100);
    Load([](Engine& e) {
        e.CreateObject("a").AddComponent<FixedRecorder>();
        e.CreateObject("plain").AddComponent<Recorder>();
        // Turns off the component, not its object, so the object stays active while its recorder
        // gets no fixed step.
        e.CreateObject("off").AddComponent<FixedRecorder>().setEnabled(false);
        e.CreateObject("early").AddComponent<EarlyFixedRecorder>();
    });
    Frames(1);  // the first frame has no game time
    engine->Frame(0.02);
    EXPECT_EQ(Only("Fixed"), (std::vector<std::string>{"early.Fixed@1", "a.Fixed@1"}));
    // A component made or turned on between frames has its first fixed step once it has
    // started (before the next frame's Update); one whose object stops being active has none.
    gEvents.clear();
    engine->CreateObject("late").AddComponent<FixedRecorder>();
    engine->Find("off", true)->GetComponent<FixedRecorder>()->setEnabled(true);
    engine->Find("a")->SetActive(false);
    engine->Frame(0.02);
    engine->Frame(0.02);
    // "off" and "late" miss the fixed step of frame 2 because they start after it, and join in
    // frame 3 in hierarchy order. "a" is inactive and has no entry.
    EXPECT_EQ(Only("Fixed"), (std::vector<std::string>{"early.Fixed@2", "early.Fixed@3",
                                                       "off.Fixed@3", "late.Fixed@3"}));
}

}  // namespace
}  // namespace qm
