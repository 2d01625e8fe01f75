/*
 * Keeps a duplicate-free list of handles to animators and, in each LateUpdate, drops the dead ones
 * and advances a snapshot of the rest by the frame's scaled time.
 */
#include "engine/AnimatorSystem.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/SceneObject.h"

namespace qm {

void AnimatorSystem::Add(Animator& animator) {
    Handle<Animator> h(&animator);
    if (std::find(animators_.begin(), animators_.end(), h) == animators_.end())
        animators_.push_back(h);
}

void AnimatorSystem::Remove(Animator& animator) {
    Handle<Animator> h(&animator);
    std::erase(animators_, h);
}

void AnimatorSystem::LateUpdate(Engine& engine) {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    const float dt = static_cast<float>(engine.time().deltaTime);
    advancing_.assign(animators_.begin(), animators_.end());  // hooks may add or remove some
    for (const auto& h : advancing_) {
        Animator* a = h.get();
        // An animator earlier in the snapshot may have destroyed or disabled this one, so its
        // state is checked right before its turn.
        if (a && !a->destroyed() && a->isActiveAndEnabled()) a->Advance(dt);
    }
}

}  // namespace qm
