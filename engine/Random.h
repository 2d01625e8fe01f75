#pragma once
// The engine's one random source. Seed it for tests and headless runs so they repeat exactly.
//
// The draws are computed here, not by the standard distributions, whose algorithms each C++
// library chooses for itself: a seeded run gives the same numbers on every platform (the
// numbers libstdc++'s uniform distributions give for the same generator).

#include <cmath>
#include <cstdint>
#include <random>

namespace qm {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        // Multiply and keep the high half, drawing again in the rare case that would favour
        // some values (Lemire's method).
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                                     static_cast<int64_t>(minInclusive));
        uint64_t high = 0;
        uint64_t low = Multiply(gen_(), range, high);
        if (low < range) {
            const uint64_t threshold = (0 - range) % range;
            while (low < threshold) low = Multiply(gen_(), range, high);
        }
        return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(high));
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return Value() * (maxInclusive - minInclusive) + minInclusive;
    }
    // Uniform float in [0, 1): one 64-bit draw scaled down, the largest float below 1 for
    // the draws that round up to 1.
    float Value() {
        const float value = static_cast<float>(gen_()) / 18446744073709551616.0f;
        return value >= 1.0f ? std::nextafter(1.0f, 0.0f) : value;
    }

private:
    // The 128-bit product of a and b: returns the low half, `high` gets the high half.
    static uint64_t Multiply(uint64_t a, uint64_t b, uint64_t& high) {
        const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
        const uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
        const uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
        const uint64_t middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
        high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
        return (middle << 32) | (ll & 0xffffffffu);
    }

    std::mt19937_64 gen_;
};

}  // namespace qm
