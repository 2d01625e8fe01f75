#pragma once
// Decoded pictures kept in the data folder so that a warm start reads pixels instead of
// decoding PNG files: one file per picture, its ARGB8888 rows after a header that names the
// packaged file's size and modification time and a checksum of the pixels. An entry that is
// cut short, damaged or older than its packaged file is not used (and is written again).

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace qm {

struct PixelCache {
    // The pixels of `source` (a packaged PNG of width x height) from the cache file `entry`,
    // as a new ARGB8888 surface; nullptr when the entry is missing, stale or damaged.
    static SDL_Surface* Read(const std::string& entry, const std::string& source, int width,
                             int height);
    // Writes `pixels` (ARGB8888) decoded from `source` to `entry`, replacing it whole (a new
    // file renamed over the old one). False when it cannot be written; the game goes on.
    static bool Write(const std::string& entry, const std::string& source,
                      const SDL_Surface* pixels);
    // The entry of a rectangle of the picture whose entries start with `stem`, scaled (linear
    // filtering or the nearest pixel) and mirrored (flips: 1 across, 2 upside down). The size it
    // is scaled to is in the entry: a new size replaces it instead of adding another. SDL's
    // version is in the name, as its scalers make the pixels.
    static std::string ScaledEntry(const std::string& stem, int x, int y, int w, int h, int flips,
                                   bool linear);
};

// An entry's pixels mapped from its file instead of read into memory of their own, for pixels
// only read: no copy, and the pages are the system's file cache. The surface is a view of the
// mapping (its rows are read-only) and goes with it.
class MappedPixels {
public:
    // The entry's pixels as PixelCache::Read checks them; nullptr when it would refuse them.
    static std::unique_ptr<MappedPixels> Map(const std::string& entry, const std::string& source,
                                             int width, int height);
    ~MappedPixels();
    MappedPixels(const MappedPixels&) = delete;
    MappedPixels& operator=(const MappedPixels&) = delete;
    SDL_Surface* surface() const { return view_; }

private:
    MappedPixels(void* base, size_t length) : base_(base), length_(length) {}
    void* base_;
    size_t length_;
    SDL_Surface* view_ = nullptr;
};

// Writes entries on a thread of its own, in the order they are handed over, so that a decode
// does not wait for the disk: a first run's large pictures are tens of megabytes. The thread
// starts with the first entry; without threads each entry is written at once.
class PixelCacheWriter {
public:
    PixelCacheWriter() = default;
    ~PixelCacheWriter();  // writes what is left first
    PixelCacheWriter(const PixelCacheWriter&) = delete;
    PixelCacheWriter& operator=(const PixelCacheWriter&) = delete;

    // PixelCache::Write of a copy of `pixels`, later.
    void Write(std::string entry, std::string source, const SDL_Surface* pixels);
    // Returns once every entry handed over is written (or could not be).
    void Flush();

private:
    struct Job {
        std::string entry, source;
        SDL_Surface* pixels;
    };
    void Run();
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool writing_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace qm
