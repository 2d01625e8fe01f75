/*
 * Cuts a horizontal band out of a frame, packs pictures as JPEG and moves whole files to and from
 * disk. CastleBand gives the two numbers that CaptureBand takes as its lower edge and height. The
 * functions share no state, and failure comes back as an empty result or false.
 */
#include "platform/ScreenCapture.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace qm {

namespace {

// Nearest whole number, halves to the even one.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

Picture CaptureBand(const Picture& frame, int lowerEdge, int height) {
    Picture band;
    // Both edges are clamped separately: in a frame 100 rows high, lowerEdge 90 and height 30 give
    // top 0 and bottom 10, so ten rows remain.
    const int top = std::max(0, frame.height - lowerEdge - height);
    const int bottom = std::min(frame.height, frame.height - lowerEdge);
    if (frame.empty() || bottom <= top) return band;
    band.width = frame.width;
    band.height = bottom - top;
    const size_t row = static_cast<size_t>(frame.width) * 3;
    band.rgb.assign(frame.rgb.begin() + static_cast<std::ptrdiff_t>(row * top),
                    frame.rgb.begin() + static_cast<std::ptrdiff_t>(row * bottom));
    return band;
}

BandRows CastleBand(int screenHeight) {
    const int half = screenHeight / 2;
    // For 1080 rows, half is 540: the lower edge is 108 and the height 378 + 540 = 918, which
    // leaves 54 rows out at the top.
    return {RoundHalfEven(half * 0.2), RoundHalfEven(half * 0.7 + half)};
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality) {
    std::vector<uint8_t> out;
    if (picture.empty()) return out;
    tjhandle tj = tjInitCompress();
    if (!tj) return out;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, picture.rgb.data(), picture.width, picture.width * 3,
                               picture.height, TJPF_RGB, &data, &size, TJSAMP_420,
                               std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    if (rc == 0 && data) out.assign(data, data + size);
    // The library allocates this buffer because data went in null, so it is released here on
    // failure too, after the copy.
    tjFree(data);
    tjDestroy(tj);
    return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a late write error still reaches the returned state.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace qm
