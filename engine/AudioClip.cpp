#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"

namespace qm {

namespace {

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Seconds of a RIFF/WAVE file: the data chunk's size over the byte rate.
double WavLength(const std::vector<unsigned char>& b, bool& ok) {
    ok = false;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return 0;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(&b[at + 4]);
        if (!std::memcmp(&b[at], "fmt ", 4) && at + 8 + 16 <= b.size()) {
            byteRate = U32(&b[at + 8 + 8]);
        } else if (!std::memcmp(&b[at], "data", 4)) {
            if (byteRate == 0) return 0;
            const size_t available = b.size() - (at + 8);
            ok = true;
            return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
        }
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
double OggLength(const std::vector<unsigned char>& b, bool& ok) {
    ok = false;
    if (b.size() < 64 || std::memcmp(b.data(), "OggS", 4)) return 0;
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6))
        return 0;
    const uint32_t rate = U32(&b[packet + 12]);
    if (rate == 0) return 0;
    for (size_t at = b.size() - 14; at > 0; --at) {
        if (std::memcmp(&b[at], "OggS", 4)) continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[at + 6 + i];
        if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
        ok = true;
        return static_cast<double>(granule) / rate;
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    bool ok = false;
    double seconds = WavLength(bytes, ok);
    if (!ok) seconds = OggLength(bytes, ok);
    if (!ok) {
        Log::Error("Audio clip is neither WAV nor Ogg Vorbis: " + path);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), path, seconds);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double seconds) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), seconds);
}

}  // namespace qm
