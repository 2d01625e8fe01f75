#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace qm {

namespace {

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A clip's file, read only where its length is written: a long piece of music is megabytes,
// and its header and last page are a few bytes.
class ClipFile {
public:
    explicit ClipFile(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {
        if (f_ && std::fseek(f_, 0, SEEK_END) == 0)
            if (const long end = std::ftell(f_); end > 0) size_ = static_cast<size_t>(end);
    }
    ~ClipFile() {
        if (f_) std::fclose(f_);
    }
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;

    bool opened() const { return f_ != nullptr; }
    size_t size() const { return size_; }
    // `count` bytes from `at`; false when they are not all in the file.
    bool Read(size_t at, void* to, size_t count) {
        if (at > size_ || count > size_ - at) return false;
        return std::fseek(f_, static_cast<long>(at), SEEK_SET) == 0 &&
               std::fread(to, 1, count, f_) == count;
    }

private:
    std::FILE* f_;
    size_t size_ = 0;
};

// Seconds of a RIFF/WAVE file: the data chunk's size over the byte rate.
double WavLength(ClipFile& f, bool& ok) {
    ok = false;
    unsigned char head[12];
    if (!f.Read(0, head, sizeof head) || std::memcmp(head, "RIFF", 4) ||
        std::memcmp(head + 8, "WAVE", 4))
        return 0;
    uint32_t byteRate = 0;
    size_t at = 12;
    unsigned char chunk[8];
    while (at + 8 <= f.size() && f.Read(at, chunk, sizeof chunk)) {
        const uint32_t size = U32(chunk + 4);
        unsigned char rate[4];
        if (!std::memcmp(chunk, "fmt ", 4) && at + 8 + 16 <= f.size() &&
            f.Read(at + 8 + 8, rate, sizeof rate)) {
            byteRate = U32(rate);
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (byteRate == 0) return 0;
            const size_t available = f.size() - (at + 8);
            ok = true;
            return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
        }
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate. The
// last page is looked for from the end, a block at a time.
double OggLength(ClipFile& f, bool& ok) {
    ok = false;
    const size_t size = f.size();
    unsigned char head[27 + 255 + 16];
    if (size < 64 || !f.Read(0, head, 27) || std::memcmp(head, "OggS", 4)) return 0;
    const size_t segments = head[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > size || !f.Read(27, head + 27, segments + 16) || head[packet] != 1 ||
        std::memcmp(&head[packet + 1], "vorbis", 6))
        return 0;
    const uint32_t rate = U32(&head[packet + 12]);
    if (rate == 0) return 0;
    // A page header's capture pattern and granule position take 14 bytes from where it starts.
    constexpr size_t kBlock = 64 * 1024, kReach = 14;
    std::vector<unsigned char> block;
    for (size_t last = size - kReach; last > 0;) {
        const size_t first = last >= kBlock ? last - kBlock + 1 : 1;
        block.resize(last - first + kReach);
        if (!f.Read(first, block.data(), block.size())) return 0;
        for (size_t at = last; at >= first; --at) {
            const unsigned char* p = &block[at - first];
            if (std::memcmp(p, "OggS", 4)) continue;
            uint64_t granule = 0;
            for (int i = 7; i >= 0; --i) granule = (granule << 8) | p[6 + i];
            if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
            ok = true;
            return static_cast<double>(granule) / rate;
        }
        last = first - 1;
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name) {
    ClipFile file(path);
    if (!file.opened()) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    bool ok = false;
    double seconds = WavLength(file, ok);
    if (!ok) seconds = OggLength(file, ok);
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
