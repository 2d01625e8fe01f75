#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

namespace qm {

void Camera::SetScreenSize(int width, int height) {
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
    const float scale = std::min(screenW_ / kReferenceWidth, screenH_ / kReferenceHeight);
    const float w = kReferenceWidth * scale, h = kReferenceHeight * scale;
    // Whole pixels keep the bars crisp and both renderers on the same grid.
    const float x = std::floor((screenW_ - w) / 2), y = std::floor((screenH_ - h) / 2);
    viewport_ = {x, y, w, h};
}

Affine Camera::WorldToScreen() const {
    const float ppu = pixelsPerUnit();
    const float cx = viewport_.x + viewport_.w / 2, cy = viewport_.y + viewport_.h / 2;
    // x' = cx + (x - px) ppu, y' = cy - (y - py) ppu
    return {ppu, 0, 0, -ppu, cx - position_.x * ppu, cy + position_.y * ppu};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreen().Apply(world.xy());
    return {s.x, s.y, world.z - position_.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = WorldToScreen().Inverse().Apply(screen.xy());
    return {w.x, w.y, position_.z + screen.z};
}

}  // namespace qm
