#pragma once
// Frame timing as the game sees it. Times are double-precision seconds: the game runs for days.

#include <cstdint>

namespace qm {

struct Time {
    static constexpr double kFixedDeltaTime = 0.02;

    double deltaTime = 0.0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0.0;  // real seconds of this frame
    double time = 0.0;               // scaled game time at the start of this frame
    double unscaledTime = 0.0;
    double fixedDeltaTime = kFixedDeltaTime;
    double fixedTime = 0.0;  // game time of the fixed steps run so far
    double timeScale = 1.0;
    int64_t frameCount = 0;  // index of the current frame; the first frame is frame 0
};

}  // namespace qm
