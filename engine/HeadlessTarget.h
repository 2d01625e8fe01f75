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
    // The surface, where fills and copies are written straight into its pixels (unless that is
    // turned off: then SDL's renderer draws everything, the reference the tests compare with).
    SDL_Surface* framePixels() const override;
    void setDrawIntoPixels(bool on) { drawIntoPixels_ = on; }

private:
    SDL_Surface* surface_ = nullptr;
    bool drawIntoPixels_ = true;
};

}  // namespace qm
