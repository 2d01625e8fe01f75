// A one-shot effect carrying DestroyAnimation on its state goes as its animation ends.

#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "ui/DestroyAnimation.h"

namespace qm {
namespace {

class DestroyAnimationTest : public test::EngineTest {};

TEST_F(DestroyAnimationTest, TheEffectGoesWhenItsStateHasPlayedAtTheStateSpeed) {
    Handle<SceneObject> efecto;
    Load([&](Engine& e) {
        SceneObject& o = e.CreateObject("Destello");
        Animator& a = o.AddComponent<Animator>();
        a.AddState("idle", AnimationClip("idle", 0));
        // 0.6 s of clip at speed 2: the state lasts 0.3 s.
        a.AddState("brillo", AnimationClip("brillo", 0.6f).Alpha(0, 1).Alpha(0.6f, 0), 2);
        a.AddBehaviour("brillo", std::make_unique<DestroyAnimation>());
        efecto = &o;
    });
    Frames(30);
    ASSERT_TRUE(efecto) << "only the state that carries it removes the object";
    efecto->GetComponent<Animator>()->Play("brillo");
    Frames(17);
    EXPECT_TRUE(efecto);
    Frames(2);
    EXPECT_FALSE(efecto);
}

}  // namespace
}  // namespace qm
