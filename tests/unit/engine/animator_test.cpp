// Animators: triggers between states, state lengths, playing a state from its start, looping,
// next states, one-shot removal from a state behaviour, alpha.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/AnimatorSystem.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class AnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // the fixture installs the animator system
    }
    // A panel: opens by growing for 0.3 s, "isClose" shrinks and fades it for 0.5 s.
    Animator& Panel(SceneObject& o) {
        auto& a = o.AddComponent<Animator>();
        a.AddState("open", AnimationClip("open", 0.3f).Scale(0, 0).Scale(0.3f, 1))
            .AddState("close",
                      AnimationClip("close").Scale(0, 1).Scale(0.5f, 0).Alpha(0, 1).Alpha(0.5f, 0))
            .AddState("idle")
            .AddTransition("open", "isClose", "close")
            .AddAnyStateTransition("isOpen", "open");
        return a;
    }
    // Runs `seconds` of frames (the first frame of a run has no time).
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
};

TEST_F(AnimatorTest, TriggerChangesStateAndTheStateHasItsLength) {
    SceneObject& panel = engine->CreateObject("Panel");
    Animator& a = Panel(panel);
    EXPECT_EQ(a.currentState(), "open");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().length, 0.3f);
    Frames(1);
    Run(0.5);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);

    a.SetTrigger("isClose");
    EXPECT_TRUE(a.IsInState("close"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().length, 0.5f);
    EXPECT_FLOAT_EQ(a.StateLength("close"), 0.5f);
    Run(0.25);
    EXPECT_NEAR(panel.localScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(Animator::AlphaOf(panel), 0.5f, 1e-3);
    Run(1.0);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);  // holds its last pose
    EXPECT_TRUE(a.IsInState("close"));

    a.SetTrigger("isOpen");  // from any state
    EXPECT_TRUE(a.IsInState("open"));
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);  // the opening's first pose, at once
}

TEST_F(AnimatorTest, UnknownTriggerOrOneTheCurrentStateDoesNotTakeChangesNothing) {
    SceneObject& panel = engine->CreateObject("Panel");
    Animator& a = Panel(panel);
    Frames(1);
    Run(0.15);
    const float time = a.GetCurrentStateInfo().time;
    a.SetTrigger("merge");
    EXPECT_TRUE(a.IsInState("open"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, time);

    a.Play("idle");
    a.SetTrigger("isClose");  // only "open" goes to "close", and the trigger is not kept
    EXPECT_TRUE(a.IsInState("idle"));
    a.Play("open");
    Frames(1);
    EXPECT_TRUE(a.IsInState("open"));
    EXPECT_LT(a.StateLength("nope"), 0);
}

TEST_F(AnimatorTest, PlayEntersANamedStateFromItsStart) {
    SceneObject& marker = engine->CreateObject("Tap");
    auto& a = marker.AddComponent<Animator>();
    a.AddState("TapAnimation", AnimationClip("tap", 0.4f).Scale(0, 0.5f).Scale(0.4f, 1.5f));
    Frames(1);
    Run(0.2);
    EXPECT_NEAR(marker.localScale().x, 1.0f, 1e-3);
    EXPECT_TRUE(a.Play("TapAnimation", 0, 0));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().time, 0.0f);
    EXPECT_FLOAT_EQ(marker.localScale().x, 0.5f);
    EXPECT_FALSE(a.Play("Missing"));
    EXPECT_TRUE(a.IsInState("TapAnimation"));
}

TEST_F(AnimatorTest, LoopingStatesWrapAndFinishedStatesMoveToTheirNextState) {
    SceneObject& cat = engine->CreateObject("Gato_1");
    cat.setLocalPosition({2, 3, 0});
    auto& a = cat.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("spin", 1.0f, true).Rotation(0, 0).Rotation(1, 360))
        .AddState("merge",
                  AnimationClip("pop").Scale(0, 1.4f).Scale(0.2f, 1).Offset(0, {0, 0}).Offset(
                      0.2f, {0, 0.5f}))
        .AddTransition("idle", "merge", "merge")
        .SetNextState("merge", "idle");
    Frames(1);
    Run(1.25);
    EXPECT_NEAR(cat.localRotation(), 90.0f, 0.5f);

    a.SetTrigger("merge");
    EXPECT_FLOAT_EQ(cat.localScale().x, 1.4f);
    Run(0.1);
    EXPECT_NEAR(cat.localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(cat.localPosition().y, 3.25f, 1e-3);  // an offset from where it started
    Run(0.15);
    EXPECT_TRUE(a.IsInState("idle"));
    EXPECT_FLOAT_EQ(cat.localScale().x, 1.0f);
}

// Removes a one-shot effect's object once the state it is attached to has played.
class RemoveAfterState : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        animator.engine().DestroyAfter(&animator.object(), state.length);
    }
};

TEST_F(AnimatorTest, StateBehaviourRemovesAOneShotEffectAfterTheStateLength) {
    Handle<SceneObject> effect;
    {
        SceneObject& o = engine->CreateObject("Sparkle");
        auto& a = o.AddComponent<Animator>();
        a.AddState("play", AnimationClip("burst", 0.5f).Alpha(0, 1).Alpha(0.5f, 0), 2.0f);
        a.AddBehaviour("play", std::make_unique<RemoveAfterState>());
        a.Play("play");  // at speed 2 the state lasts 0.25 s
        effect = &o;
    }
    Frames(1);
    Run(0.2);
    EXPECT_TRUE(effect);
    Run(0.1);
    EXPECT_FALSE(effect);
}

TEST_F(AnimatorTest, ReactivatedAnimatorStartsOverAndInactiveOnesIgnoreTriggers) {
    SceneObject& panel = engine->CreateObject("Panel");
    Animator& a = Panel(panel);
    Frames(1);
    a.SetTrigger("isClose");
    Run(0.5);
    panel.SetActive(false);
    a.SetTrigger("isOpen");
    EXPECT_TRUE(a.IsInState("close"));
    panel.SetActive(true);
    EXPECT_TRUE(a.IsInState("open"));
    EXPECT_FLOAT_EQ(a.alpha(), 1.0f);

    SceneObject& child = engine->CreateObject("Child", &panel);
    auto& fade = child.AddComponent<Animator>();
    fade.AddState("half", AnimationClip("half").Alpha(0, 0.5f));
    a.SetTrigger("isClose");
    Run(0.25);
    EXPECT_NEAR(Animator::AlphaOf(child), 0.25f, 1e-3);
}

}  // namespace
}  // namespace qm
