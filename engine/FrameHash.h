#pragma once
// A running hash of everything that decides how a frame looks; equal hashes mean nothing on
// screen changed, so the frame need not be drawn again.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Math.h"

namespace qm {

struct FrameHash {
    uint64_t value = 1469598103934665603ull;

    void Add(uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 1099511628211ull;
    }
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(std::string_view s) {
        for (unsigned char ch : s) value = (value ^ ch) * 1099511628211ull;
        Add(static_cast<uint64_t>(s.size()));
    }
};

}  // namespace qm
