#pragma once
// Plays small code-defined clips on its object through named states and triggers.
//
// States are added in code, each with a clip; the first added is the default state, entered
// whenever the animator becomes active (so a panel opened again plays its opening from the
// start). A trigger moves at once along a transition from the current state, or from any
// state, that names it; a trigger no transition of the current state names does nothing (it is
// not kept for later). A state that does not loop holds its last pose at its end, or moves on
// to its next state when it has one.
//
// The animator advances in the frame's LateUpdate (AnimatorSystem) with scaled game time and
// writes the animated properties into the object: local scale, local rotation, local position
// (as an offset from where the state was entered), and its own alpha multiplier, which the
// renderer reads through AlphaOf.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/StateMachineBehaviour.h"

namespace qm {

class AnimatorSystem;

class Animator : public Component {
public:
    using StateHook = std::function<void(Animator&, const AnimatorStateInfo&)>;

    ~Animator() override;

    // --- the state machine ---
    // Adds (or replaces the clip of) a state; `speed` scales its playback.
    Animator& AddState(std::string name, AnimationClip clip = AnimationClip(), float speed = 1);
    Animator& SetDefaultState(std::string_view name);
    Animator& AddTransition(std::string_view from, std::string trigger, std::string_view to);
    // A transition taken from whichever state is current (the target restarts if current).
    Animator& AddAnyStateTransition(std::string trigger, std::string_view to);
    // When `from` (not looping) reaches its end, `to` is entered.
    Animator& SetNextState(std::string_view from, std::string_view to);
    Animator& AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> b);
    // Called whenever any state is entered, after the state's behaviours.
    void AddStateEnterHook(StateHook hook) { enterHooks_.push_back(std::move(hook)); }

    // --- playing ---
    void SetTrigger(std::string_view trigger);
    // Enters a state from `normalizedTime` of its length (0: its start). Only layer 0 exists.
    // Returns false (changing nothing) for an unknown state or an inactive animator; like
    // triggers, it has no effect while the animator is inactive.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Moves the current state on by `seconds` (the AnimatorSystem does this every frame).
    void Advance(float seconds);
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // --- state ---
    bool HasState(std::string_view name) const { return Find(name) >= 0; }
    bool HasTrigger(std::string_view trigger) const;
    // Empty before any state was entered.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    AnimatorStateInfo GetCurrentStateInfo() const;
    // Length in seconds of a state at its speed; negative for an unknown state.
    float StateLength(std::string_view name) const;

    // The animated alpha multiplier of this object (1 when no clip sets it).
    float alpha() const { return alpha_; }
    // The product of the alpha of every animator on `object` and its ancestors.
    static float AlphaOf(const SceneObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Transition {
        int from;  // -1: any state
        std::string trigger;
        int to;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
        int next = -1;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };

    int Find(std::string_view name) const;
    float LengthOf(const State& s) const;
    AnimatorStateInfo InfoOf(int state, float time) const;
    void Enter(int state, float time);
    void ApplyPose();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<StateHook> enterHooks_;
    int default_ = -1;
    int current_ = -1;
    float time_ = 0;  // seconds of the current state, at its speed
    float speed_ = 1;
    float alpha_ = 1;
    AnimatorSystem* countedIn_ = nullptr;  // the system that counts it among the faded
    void SetAlpha(float alpha);
    Vec3 entryPosition_{};
    bool registered_ = false;
};

template <>
struct ComponentKind<Animator> {
    static constexpr uint32_t bit = kKindAnimator;
};

}  // namespace qm
