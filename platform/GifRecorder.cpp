/*
 * Collects scaled frames in a bounded buffer and turns a copy of it into a looping GIF. EndFrame
 * feeds the buffer; Save copies it and either starts a thread that runs WriteGif or sets up a
 * Slices job that BeginFrame moves on by one step a frame. GifWriter does the encoding for both.
 * The thread reports back through closures posted to queue_, which BeginFrame drains on the main
 * thread, so `saving_` stays true until the closure that ends the save has run.
 */
#include "platform/GifRecorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/RenderSystem.h"

namespace qm {

namespace fs = std::filesystem;

// A save without a worker, kept between frames. `frames` is its own copy, so recording can go on,
// and `written` is also the index of the next frame to add. Destroying the job half way destroys
// `writer`, which removes the partial file.
struct GifRecorder::Slices {
    int id = 0;
    std::string path;
    int delay = 10;
    std::deque<Picture> frames;
    size_t written = 0;
    bool opened = false;
    GifWriter writer;
};

GifRecorder::GifRecorder(GifSettings settings) : settings_(std::move(settings)) {}

// The worker uses `this` and queue_, so it must end before the members go. Notifications not
// drained by then are dropped.
GifRecorder::~GifRecorder() {
    Join();
}

GifRecorder* GifRecorder::Of(Engine& engine) {
    return engine.GetSystem<GifRecorder>();
}

GifRecorder& GifRecorder::Install(Engine& engine, std::unique_ptr<GifRecorder> recorder) {
    return engine.AddSystem(std::move(recorder));
}

std::string GifRecorder::GenerateFileName(const DateTime& localNow) {
    return "GifCapture-" + localNow.Format("yyyyMMddHHmmss");
}

void GifRecorder::Join() {
    // Does nothing before the first save or after an earlier join. Save needs it because assigning
    // to a std::thread that is still joinable terminates the program.
    if (worker_.joinable()) worker_.join();
}

int GifRecorder::Save(const std::string& fileName) {
    if (saving_ || frames_.empty()) return -1;
    Join();  // the last save's thread has ended; its notifications are delivered
    saving_ = true;
    const int id = nextId_++;
    const std::string& folder =
        settings_.foundFolder ? settings_.foundFolder->get() : settings_.folder;
    const std::string path = (fs::path(folder) / (fileName + ".gif")).string();
    // GIF delays are whole hundredths of a second: 10 frames a second gives 10, 30 gives 3 (from
    // 3.33), and 300 would round to 0 and is raised to 1.
    const int delay = std::max(1, static_cast<int>(std::lround(100.0 / settings_.framesPerSecond)));
    // Only prepares the job: the file is opened at the next BeginFrame, so the caller has the id
    // before a handler sees it.
    if (!settings_.worker) {
        slices_ = std::make_unique<Slices>();
        slices_->id = id;
        slices_->path = path;
        slices_->delay = delay;
        slices_->frames = frames_;
        return id;
    }
    // The worker owns its copy: recording may go on into the buffer while it writes.
    worker_ = std::thread([this, id, path, delay, frames = frames_, gate = beforeEachFrame] {
        // The handler is read when the closure runs, on the main thread, so the worker does not
        // touch the handler members.
        queue_.Post([this] {
            if (OnPreProcessingDone) OnPreProcessingDone();
        });
        std::string error;
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        const bool ok = WriteGif(
            path, frames, delay,
            [this, id](float f) {
                // `id` and `f` are copied, as this runs after the progress call has returned.
                queue_.Post([this, id, f] {
                    if (OnFileSaveProgress) OnFileSaveProgress(id, f);
                });
            },
            gate, error);
        // Posted last, so it runs after the progress reports. `saving_` is cleared on the main
        // thread and before the handler, which may therefore call Save again.
        queue_.Post([this, id, ok, path, error] {
            saving_ = false;
            if (ok) {
                if (OnFileSaved) OnFileSaved(id, path);
            } else if (OnFileSaveFailed) {
                OnFileSaveFailed(id, error);
            }
        });
    });
    return id;
}

void GifRecorder::BeginFrame(Engine& engine) {
    queue_.Drain();
    if (slices_) WriteSlice();
}

// The first call opens the file and writes no frame; each later call adds one, and the one adding
// the last frame also finishes the file. A buffer of 40 frames takes 41 calls.
void GifRecorder::WriteSlice() {
    Slices& job = *slices_;
    std::string error;
    bool ok = true;
    if (!job.opened) {
        job.opened = true;
        if (OnPreProcessingDone) OnPreProcessingDone();
        std::error_code ec;
        fs::create_directories(fs::path(job.path).parent_path(), ec);
        // front() is valid because Save refuses an empty buffer.
        ok = job.writer.Open(job.path, job.frames.front().width, job.frames.front().height, error);
    } else {
        if (beforeEachFrame) beforeEachFrame();
        ok = job.writer.Add(job.frames[job.written], job.delay, error);
        if (ok) {
            ++job.written;
            if (OnFileSaveProgress)
                OnFileSaveProgress(job.id, static_cast<float>(job.written) /
                                               static_cast<float>(job.frames.size()));
        }
        // Progress has already reported 1 here, yet Finish can still fail, so only the saved
        // handler means that the file is in place.
        if (ok && job.written == job.frames.size()) ok = job.writer.Finish(error);
    }
    if (ok && job.written < job.frames.size()) return;
    // Ended: the handlers may start the next save.
    const std::unique_ptr<Slices> done = std::move(slices_);
    // slices_ is empty by now, so a handler can set up a new job while `done` keeps this one's id
    // and path alive.
    saving_ = false;
    if (ok) {
        if (OnFileSaved) OnFileSaved(done->id, done->path);
    } else if (OnFileSaveFailed) {
        OnFileSaveFailed(done->id, error);
    }
}

void GifRecorder::EndFrame(Engine& engine) {
    if (!recording_) return;
    sinceLastFrame_ += engine.time().unscaledDeltaTime;
    const double interval = 1.0 / std::max(1, settings_.framesPerSecond);
    if (!frames_.empty() && sinceLastFrame_ + 1e-9 < interval) return;
    // Time beyond the interval is carried over: at 10 frames a second, 0.13 s takes a frame and
    // keeps 0.03 s, and a stall of 0.35 s takes one frame, not three. An empty buffer takes its
    // first frame at once.
    sinceLastFrame_ = frames_.empty() ? 0 : std::fmod(sinceLastFrame_, interval);
    RenderSystem* render = RenderSystem::Of(engine);
    if (!render) return;
    AddFrame(render->Capture(engine));
}

void GifRecorder::AddFrame(const Picture& frame) {
    // ScalePicture reads at least one source pixel for each target pixel, so an empty picture must
    // stop here.
    if (frame.empty()) return;
    frames_.push_back(ScalePicture(frame, settings_.width, settings_.height));
    // 10 frames a second for 4 seconds keeps 40 frames, and the oldest leave first. The cap is at
    // least 1.
    const size_t cap = static_cast<size_t>(
        std::max(1.0, std::round(settings_.framesPerSecond * settings_.bufferSeconds)));
    while (frames_.size() > cap) frames_.pop_front();
}

Picture ScalePicture(const Picture& frame, int width, int height) {
    Picture out;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * frame.height / height;
        // Each target row covers source rows y0 up to but not including y1. Going from 1920 rows
        // to 480, row 1 covers rows 4 to 7. When enlarging 2 rows to 4, row 0 would cover 0 to 0;
        // the max gives it one row and keeps `n` above zero.
        const int y1 = std::max(y0 + 1, (y + 1) * frame.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * frame.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * frame.width / width);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &frame.rgb[(static_cast<size_t>(sy) * frame.width + sx) * 3];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* q = &out.rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Adding half of `n` rounds to the nearest value: a sum of 10 over 4 pixels gives 3
            // instead of 2.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

GifWriter::~GifWriter() {
    // A non-null gif_ marks an unfinished file; Finish and Abandon both clear it.
    if (gif_) Abandon();
}

bool GifWriter::Open(const std::string& path, int width, int height, std::string& error) {
    path_ = path;
    partial_ = path + ".part";
    width_ = width;
    height_ = height;
    int code = 0;
    // `false` lets giflib overwrite an existing file, such as a partial one left by an earlier
    // run.
    gif_ = EGifOpenFileName(partial_.c_str(), false, &code);
    if (!gif_) {
        error = GifErrorString(code) ? GifErrorString(code) : "cannot open the file";
        return false;
    }
    // Must come before the screen descriptor, which writes the header with the version. The loop
    // and delay extensions belong to GIF89a.
    EGifSetGifVersion(gif_, true);
    // No global colour map: Add gives each frame its own.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR)
        return Fail("cannot write", error);
    // Loops for ever.
    const unsigned char netscape[] = "NETSCAPE2.0";
    // Sub-block id 1, then the loop count as two bytes, low byte first; 0 means endless.
    const unsigned char loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        return Fail("cannot write", error);
    return true;
}

bool GifWriter::Add(const Picture& pic, int delayCs, std::string& error) {
    const int w = width_, h = height_;
    if (pic.width != w || pic.height != h) return Fail("frames of different sizes", error);
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<GifByteType> r(n), g(n), b(n), index(n);
    std::vector<GifColorType> palette(256);
    // giflib's quantizer takes red, green and blue as separate planes.
    for (size_t i = 0; i < n; ++i) {
        r[i] = pic.rgb[i * 3];
        g[i] = pic.rgb[i * 3 + 1];
        b[i] = pic.rgb[i * 3 + 2];
    }
    int colours = 256;
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colours, r.data(),
                          g.data(), b.data(), index.data(), palette.data()) == GIF_ERROR)
        return Fail("cannot reduce the colours", error);
    // The map keeps all 256 entries even if fewer colours were used, because giflib wants a power
    // of two.
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    // The control block carries the delay for the image that follows it, so it has to be written
    // first.
    bool ok =
        EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) != GIF_ERROR &&
        EGifPutImageDesc(gif_, 0, 0, w, h, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif_, &index[static_cast<size_t>(y) * w], w) != GIF_ERROR;
    // giflib works with its own copy of the map, so this one is freed here, before the failure
    // check, on both outcomes.
    GifFreeMapObject(map);
    if (!ok) return Fail("cannot write", error);
    return true;
}

bool GifWriter::Finish(std::string& error) {
    int code = 0;
    const int closed = EGifCloseFile(gif_, &code);
    // Cleared whatever the close returned, so that the destructor does not close the handle a
    // second time.
    gif_ = nullptr;
    std::error_code ec;
    if (closed == GIF_ERROR) {
        error = "cannot finish the file";
        fs::remove(partial_, ec);
        return false;
    }
    // Only after the close, which writes the GIF's trailer and flushes the file.
    fs::rename(partial_, path_, ec);
    if (ec) {
        error = "cannot write " + path_;
        fs::remove(partial_, ec);
        return false;
    }
    return true;
}

// Can be called repeatedly: a closed handle is skipped, and removing a missing file is no error.
void GifWriter::Abandon() {
    int ignored = 0;
    if (gif_) EGifCloseFile(gif_, &ignored);
    gif_ = nullptr;
    std::error_code ec;
    fs::remove(partial_, ec);
}

// Returns false so that callers can end with it. The writer is closed afterwards and takes no more
// frames until Open.
bool GifWriter::Fail(const char* what, std::string& error) {
    error = what;
    Abandon();
    return false;
}

bool WriteGif(const std::string& path, const std::deque<Picture>& frames, int delayCs,
              const std::function<void(float)>& progress, const std::function<void()>& beforeEach,
              std::string& error) {
    if (frames.empty()) {
        error = "no frames";
        return false;
    }
    // Written beside the target and renamed into place: a failed save leaves no broken file.
    GifWriter writer;
    // The first frame sets the size; Add fails the save if a later one differs.
    if (!writer.Open(path, frames.front().width, frames.front().height, error)) return false;
    for (size_t f = 0; f < frames.size(); ++f) {
        if (beforeEach) beforeEach();
        if (!writer.Add(frames[f], delayCs, error)) return false;
        if (progress) progress(static_cast<float>(f + 1) / static_cast<float>(frames.size()));
    }
    return writer.Finish(error);
}

}  // namespace qm
