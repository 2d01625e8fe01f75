#pragma once
// Advances every active Animator in LateUpdate, by the frame's scaled time.

#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"

namespace qm {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    static AnimatorSystem* Of(Engine& engine) { return engine.GetSystem<AnimatorSystem>(); }

    void LateUpdate(Engine& engine) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int count() const { return static_cast<int>(animators_.size()); }
    // How many animators (enabled or not) hold an alpha other than 1: while none does, no
    // object is faded and Animator::AlphaOf answers without walking the tree.
    int fadedCount() const { return faded_; }

private:
    friend class Animator;
    int faded_ = 0;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animator>> advancing_;  // this frame's, kept so a frame allocates nothing
};

}  // namespace qm
