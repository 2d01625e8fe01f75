#pragma once
// Attached to an animator state: when the state is entered, the animator's object is
// destroyed after the state's length, so a one-shot effect disappears as its animation ends.

#include "engine/StateMachineBehaviour.h"

namespace qm {

class DestroyAnimation final : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace qm
