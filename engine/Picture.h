#pragma once
// A captured frame: packed RGB pixels, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    bool empty() const { return width == 0 || height == 0; }
    // Writes a PNG file; false (with an error in the log) when it cannot.
    bool SavePng(const std::string& path) const;
    // The pixel at (x, y) as 0xRRGGBB.
    uint32_t At(int x, int y) const;
};

}  // namespace qm
