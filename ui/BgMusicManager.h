#pragma once
// Keeps the background-music object alive across scene loads, so one looping piece plays on
// through every scene change and is never started again by one. A copy that a reloaded scene
// brings along destroys its own object.

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class BgMusicManager final : public Component, public SceneSingleton<BgMusicManager> {
public:
    void Awake() override;
};

}  // namespace qm
