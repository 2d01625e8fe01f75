/*
 * Converts sprite pixels to world units and extends Image's frame hash with the world-only fields.
 */
#include "engine/ui/SpriteRenderer.h"

namespace qm {

Vec2 SpriteRenderer::worldSize() const {
    if (!sprite() || !sprite()->valid()) return {0, 0};
    return {sprite()->width / pixelsPerUnit_, sprite()->height / pixelsPerUnit_};
}

void SpriteRenderer::AddToHash(FrameHash& hash) const {
    Image::AddToHash(hash);
    hash.Add(pixelsPerUnit_);
    // Doubling the order leaves the low bit for flipX: order 3 gives 6, or 7 when flipped.
    hash.Add(static_cast<uint64_t>(sortingOrder_) * 2 + flipX_);
}

}  // namespace qm
