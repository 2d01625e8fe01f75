/*
 * Schedules the destruction on entry, with the entered state's own length as the delay.
 */
#include "ui/DestroyAnimation.h"

#include "engine/Animator.h"
#include "engine/Engine.h"

namespace qm {

void DestroyAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    animator.engine().DestroyAfter(&animator.object(), state.length);
}

}  // namespace qm
