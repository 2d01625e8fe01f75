#pragma once
// Still pictures of the drawn frame: a horizontal band of it, and its JPEG bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Picture.h"

namespace qm {

// The band of `frame` whose lower edge is `lowerEdge` pixels above the frame's bottom and
// which is `height` pixels high, as a 24-bit picture of the frame's width. The frame's rows
// run from the top, so the band starts at row frame.height - lowerEdge - height. Rows outside
// the frame are clamped away; an empty picture when nothing of the band is inside.
Picture CaptureBand(const Picture& frame, int lowerEdge, int height);

// The castle picture of a screen `screenHeight` pixels high: its height and its lower edge
// above the bottom (the bottom controls stay out, so does the top bar).
struct BandRows {
    int lowerEdge = 0;
    int height = 0;
};
BandRows CastleBand(int screenHeight);

// Baseline JPEG of `picture` (quality 1..100); empty when it cannot be encoded.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality = 90);

// Reads a whole file; empty when it cannot.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Writes a whole file, replacing it; false when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace qm
