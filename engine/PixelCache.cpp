/*
 * Keeps ARGB8888 pixels in files and gives them back only when the header, the file length and the
 * checksum all match. Writing stamps the header with the source's size and modification time; both
 * ways of reading, into a surface of its own or as a mapping, go through the same header check and
 * then compare the checksum. The background writer queues copies under one mutex and its thread
 * writes them with the mutex released, so handing over a picture does not wait for the disk.
 */
#include "engine/PixelCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/Portability.h"

namespace qm {

namespace {

constexpr char kMagic[8] = {'Q', 'M', 'P', 'I', 'X', 'E', 'L', '1'};

// Written and read as raw memory, so this layout is the file format: 8 + 8 + 8 + 4 + 4 + 8 = 40
// bytes, in the machine's byte order. A changed layout needs a new kMagic, or old entries would be
// read with the wrong fields.
struct Header {
    char magic[8];
    uint64_t sourceSize;
    int64_t sourceTimeNs;
    uint32_t width, height;
    uint64_t checksum;
};

bool Stamp(const std::string& source, uint64_t& size, int64_t& timeNs) {
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0) return false;
    size = static_cast<uint64_t>(st.st_size);
    // Whole nanoseconds, so 5 s and 20 ns give 5000000020. Entries are compared for equality with
    // this, so a source with an older time is refused as well as a newer one.
    timeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// A word-wise mix of the rows: cheap next to reading them, and a flipped or zeroed block
// (a torn write, a damaged disk) changes it.
uint64_t Checksum(const uint8_t* bytes, size_t count) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        // The multiplication carries changes only upwards; adding the shifted old value brings
        // high bits down again. A block of 20 bytes takes two rounds here and four in the byte
        // loop below.
        h = (h ^ w) * 0x100000001B3ull + (h >> 29);
    }
    for (; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}

bool ReadFully(int fd, void* to, size_t count) {
    auto* p = static_cast<uint8_t*>(to);
    while (count > 0) {
        const ssize_t got = ::read(fd, p, count);
        // A read may return less than asked, hence the loop. End of file before `count` bytes is a
        // failure, like an error.
        if (got <= 0) return false;
        p += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteFully(int fd, const void* from, size_t count) {
    const auto* p = static_cast<const uint8_t*>(from);
    while (count > 0) {
        const ssize_t put = ::write(fd, p, count);
        if (put <= 0) return false;
        p += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

namespace {
// Opens `entry` when its length, stamp and size are those of `source` at width x height; the
// file is then positioned after the header, which is in `h`. -1 otherwise.
int OpenEntry(const std::string& entry, const std::string& source, int width, int height,
              Header& h) {
    uint64_t size = 0;
    int64_t timeNs = 0;
    if (width <= 0 || height <= 0 || !Stamp(source, size, timeNs)) return -1;
    const int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // Widened before multiplying, so the product is not computed in int. At 100 x 50 this is 20000
    // bytes and the file must be exactly 20040 long, which also keeps a mapping of that length
    // inside the file.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) == sizeof h + bytes &&
        ReadFully(fd, &h, sizeof h) && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
        h.sourceSize == size && h.sourceTimeNs == timeNs &&
        h.width == static_cast<uint32_t>(width) && h.height == static_cast<uint32_t>(height))
        return fd;
    ::close(fd);
    return -1;
}
}  // namespace

SDL_Surface* PixelCache::Read(const std::string& entry, const std::string& source, int width,
                              int height) {
    Header h{};
    const int fd = OpenEntry(entry, source, width, height, h);
    if (fd < 0) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // If no surface can be made, the checks below are skipped, but the descriptor is still closed
    // and the result is nullptr.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface's rows are packed (4 bytes a pixel), as the entry stores them.
    if (s && (s->pitch != width * 4 || !ReadFully(fd, s->pixels, bytes) ||
              Checksum(static_cast<const uint8_t*>(s->pixels), bytes) != h.checksum)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    ::close(fd);
    return s;
}

std::unique_ptr<MappedPixels> MappedPixels::Map(const std::string& entry, const std::string& source,
                                                int width, int height) {
    Header h{};
    const int fd = OpenEntry(entry, source, width, height, h);
    if (fd < 0) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The header is mapped too, because a mapping must start at a page boundary of the file; the
    // rows begin 40 bytes in. The mapping stays valid after the descriptor is closed.
    const size_t length = sizeof h + bytes;
    // Populated at once: the checksum reads every page straight after.
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return nullptr;
    // From here `m` owns the mapping, so the early returns below unmap it.
    std::unique_ptr<MappedPixels> m(new MappedPixels(base, length));
    auto* rows = static_cast<uint8_t*>(base) + sizeof h;
    if (Checksum(rows, bytes) != h.checksum) return nullptr;
    m->view_ = SDL_CreateRGBSurfaceWithFormatFrom(rows, width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!m->view_) return nullptr;
    return m;
}

MappedPixels::~MappedPixels() {
    if (view_) SDL_FreeSurface(view_);  // a view: the rows stay the mapping's
    ::munmap(base_, length_);
}

std::string PixelCache::ScaledEntry(const std::string& stem, int x, int y, int w, int h, int flips,
                                    bool linear) {
    SDL_version v;
    SDL_GetVersion(&v);
    // The stem "pic" with 0, 0, 64, 32, flips 1 and linear gives "pic@0,0,64,32-flip1-linear-sdl",
    // then the version and ".argb". Flips 0 adds nothing.
    return stem + "@" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
           "," + std::to_string(h) + (flips ? "-flip" + std::to_string(flips) : "") +
           (linear ? "-linear" : "-nearest") + "-sdl" + std::to_string(v.major) + "." +
           std::to_string(v.minor) + "." + std::to_string(v.patch) + ".argb";
}

bool PixelCache::Write(const std::string& entry, const std::string& source,
                       const SDL_Surface* pixels) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    // Padded rows are refused because the pixels are written as one block, and a source that
    // cannot be stamped gets no entry.
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        pixels->pitch != pixels->w * 4 || !Stamp(source, h.sourceSize, h.sourceTimeNs))
        return false;
    h.width = static_cast<uint32_t>(pixels->w);
    h.height = static_cast<uint32_t>(pixels->h);
    const size_t bytes = static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h) * 4;
    h.checksum = Checksum(static_cast<const uint8_t*>(pixels->pixels), bytes);
    std::error_code ec;
    // An error here is not looked at: without the folder, opening the temporary file fails below.
    std::filesystem::create_directories(std::filesystem::path(entry).parent_path(), ec);
    // A new file renamed over the old: a reader sees the old entry or the whole new one. No
    // fsync: an entry lost or zeroed by a crash fails its checks and is decoded again.
    const std::string temp = entry + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteFully(fd, &h, sizeof h) && WriteFully(fd, pixels->pixels, bytes);
    // The close comes first so that it happens even after a failed write, and the rename last so
    // that only a complete file takes the entry's name.
    if (::close(fd) != 0 || !ok || ::rename(temp.c_str(), entry.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

PixelCacheWriter::~PixelCacheWriter() {
    if (!thread_.joinable()) return;
    {
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep. The join then lasts until the queue is empty, as Run does not return
        // before that.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PixelCacheWriter::Write(std::string entry, std::string source, const SDL_Surface* pixels) {
    if (!pixels) return;
    // A copy: the picture's own pixels may be freed before the thread gets to them.
    SDL_Surface* copy =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(pixels), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return;
#if QM_HAVE_THREADS
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(entry), std::move(source), copy});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    // Flush and the thread wait on the same condition variable, so waking just one waiter could
    // pick the wrong one.
    changed_.notify_all();
#else
    PixelCache::Write(entry, source, copy);
    SDL_FreeSurface(copy);
#endif
}

void PixelCacheWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the job being written has already left it.
    changed_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void PixelCacheWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the mutex is released, so Flush never sees the queue empty while the last job
        // is still being written.
        writing_ = true;
        lock.unlock();
        PixelCache::Write(job.entry, job.source, job.pixels);
        SDL_FreeSurface(job.pixels);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace qm
