#pragma once
// A named rectangle of a bitmap with a pivot: a whole PNG, or one entry of a sprite sheet.

#include <memory>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Math.h"

namespace qm {

struct Sprite {
    std::string name;
    std::shared_ptr<Bitmap> bitmap;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, from the bitmap's top left
    Vec2 pivot{0.5f, 0.5f};                   // 0..1 of the rectangle, from its bottom left

    bool valid() const { return bitmap != nullptr && width > 0 && height > 0; }
    bool operator==(const Sprite& o) const {
        return bitmap == o.bitmap && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace qm
