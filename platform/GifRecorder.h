#pragma once
// Records the drawn frames into a rolling buffer (the last `bufferSeconds` at
// `framesPerSecond`, each scaled down to `width` × `height`) while recording, and saves the
// buffer as a looping GIF. The save runs on a worker thread (giflib, a palette of its own per
// frame), or in slices on the main thread where there are no threads (GifSettings::worker);
// its notifications reach the handlers on the main thread at the start of a frame:
// pre-processing done, progress (save id, fraction 0..1), saved (id, path) or failed (id,
// reason). One save runs at a time. The recorder is an engine system: Install it once.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/Portability.h"
#include "platform/FolderOnce.h"
#include "platform/MainThreadQueue.h"

struct GifFileType;  // giflib's

namespace qm {

struct GifSettings {
    int width = 270;
    int height = 480;
    int framesPerSecond = 10;
    double bufferSeconds = 4;
    // Where saves go: the pictures folder's "Quillmoor" folder on the desktop.
    std::string folder;
    // When set, where saves go instead of `folder`, found at the first save.
    std::shared_ptr<const FolderOnce> foundFolder;
    // A save runs on a worker thread where there are threads; otherwise it writes one frame
    // at the start of each game frame on the main thread, so the game keeps drawing.
    bool worker = QM_HAVE_THREADS;
};

class GifRecorder : public EngineSystem {
public:
    explicit GifRecorder(GifSettings settings);
    ~GifRecorder() override;
    static GifRecorder* Of(Engine& engine);
    static GifRecorder& Install(Engine& engine, std::unique_ptr<GifRecorder> recorder);

    // Starts or resumes taking frames into the buffer.
    void Record() { recording_ = true; }
    // Stops taking frames; the buffer stays.
    void Pause() { recording_ = false; }
    bool recording() const { return recording_; }
    // Saves the buffer as `folder`/`fileName` + ".gif" on the worker; returns the save's id, or
    // -1 (nothing starts) while another save runs or when the buffer is empty.
    int Save(const std::string& fileName);
    bool saving() const { return saving_; }
    // "GifCapture-" + `localNow` as yyyyMMddHHmmss.
    static std::string GenerateFileName(const DateTime& localNow);

    const GifSettings& settings() const { return settings_; }
    size_t bufferedFrames() const { return frames_.size(); }

    // Handlers (main thread).
    std::function<void()> OnPreProcessingDone;
    std::function<void(int id, float fraction)> OnFileSaveProgress;
    std::function<void(int id, const std::string& path)> OnFileSaved;
    std::function<void(int id, const std::string& reason)> OnFileSaveFailed;

    // Runs on the worker before each frame is written (tests pace the worker with it).
    std::function<void()> beforeEachFrame;

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Adds a frame as if it had been drawn (scaled to the settings' size).
    void AddFrame(const Picture& frame);

private:
    struct Slices;
    void Join();
    void WriteSlice();

    GifSettings settings_;
    bool recording_ = false;
    bool saving_ = false;
    double sinceLastFrame_ = 0;
    std::deque<Picture> frames_;
    int nextId_ = 1;
    std::thread worker_;
    std::unique_ptr<Slices> slices_;  // the save in progress without a worker
    MainThreadQueue queue_;
};

// A looping GIF written one frame at a time into `path` + ".part", renamed to `path` when it
// is finished; a failed or abandoned file is removed.
class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter();
    bool Open(const std::string& path, int width, int height, std::string& error);
    // One frame (its own palette) shown for `delayCs` hundredths of a second.
    bool Add(const Picture& frame, int delayCs, std::string& error);
    bool Finish(std::string& error);
    void Abandon();

private:
    bool Fail(const char* what, std::string& error);
    GifFileType* gif_ = nullptr;
    std::string path_, partial_;
    int width_ = 0, height_ = 0;
};

// Writes `frames` as a GIF looping for ever, `delayCs` hundredths of a second a frame.
// `progress` runs after each frame with the fraction written; `beforeEach` before each.
// False with `error` set when the file cannot be written.
bool WriteGif(const std::string& path, const std::deque<Picture>& frames, int delayCs,
              const std::function<void(float)>& progress, const std::function<void()>& beforeEach,
              std::string& error);

// `frame` scaled to `width` × `height` (each target pixel the mean of the source pixels it
// covers).
Picture ScalePicture(const Picture& frame, int width, int height);

}  // namespace qm
