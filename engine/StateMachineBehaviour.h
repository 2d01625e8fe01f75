#pragma once
// Code attached to one state of an Animator, told when the state is entered and left (for
// example to remove a one-shot effect's object once its state has played).

#include <string>

namespace qm {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    float length = 0;  // seconds, at the state's speed
    float time = 0;    // seconds since the state was entered
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

}  // namespace qm
