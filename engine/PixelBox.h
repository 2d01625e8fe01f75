#pragma once
// A box of whole screen pixels, [x0, x1) × [y0, y1): what a graphic touched when it was drawn,
// and the regions of a frame that must be drawn again.

#include <algorithm>
#include <cmath>

namespace qm {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // The smallest box holding both (an empty box adds nothing).
    void Add(const PixelBox& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    // The pixels a primitive with float corners may touch in any renderer (truncation, rounding
    // or pixel centres), with a margin of `slack` pixels.
    void AddFloat(float fx0, float fy0, float fx1, float fy1, int slack = 2) {
        if (!(fx1 > fx0) || !(fy1 > fy0)) return;
        // Far outside any screen: clamp before converting so the integers stay meaningful.
        auto lo = [slack](float v) {
            return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))) - slack;
        };
        auto hi = [slack](float v) {
            return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))) + slack;
        };
        Add({lo(fx0), lo(fy0), hi(fx1), hi(fy1)});
    }
    PixelBox Intersect(const PixelBox& o) const {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelBox{} : r;
    }
    bool Overlaps(const PixelBox& o) const { return !Intersect(o).empty(); }
    bool operator==(const PixelBox&) const = default;
};

}  // namespace qm
