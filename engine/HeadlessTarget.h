#pragma once

#include "engine/RenderTarget.h"

struct SDL_Surface;

namespace qm {

// The software renderer on an off-screen surface of headless runs and tests.
class HeadlessTarget final : public RenderTarget {
public:
    explicit HeadlessTarget(int width = 1080, int height = 1920);
    ~HeadlessTarget() override;
    bool offscreen() const override { return true; }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace qm
