#pragma once
// The main camera: orthographic, 10 world units high (orthographic size 5), centred on its
// position. It looks at the letterboxed viewport of the screen that keeps the canvas's
// portrait reference aspect (1080 x 1920); the bars outside it stay empty.
//
// Screen coordinates are pixels of the drawn frame, origin at the top left, y down. World
// coordinates have y up. Depth: a screen point's z is its distance in front of the camera,
// so ScreenToWorldPoint({x, y, 100}) lies at world z = camera z + 100.

#include "engine/Affine.h"
#include "engine/Math.h"

namespace qm {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const ScreenRect&) const = default;
};

class Camera {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Vec3 position() const { return position_; }
    void setPosition(Vec3 p) { position_ = p; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }

    // The frame being drawn; sets the letterboxed viewport.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    const ScreenRect& viewport() const { return viewport_; }
    // Screen pixels per canvas reference unit.
    float canvasScale() const { return viewport_.h / kReferenceHeight; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return viewport_.h / (2 * orthographicSize_); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World (x, y) to screen, as an affine map.
    Affine WorldToScreen() const;

private:
    Vec3 position_{0, 0, -10};
    float orthographicSize_ = 5;
    int screenW_ = static_cast<int>(kReferenceWidth);
    int screenH_ = static_cast<int>(kReferenceHeight);
    ScreenRect viewport_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace qm
