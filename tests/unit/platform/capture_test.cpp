// The capture services: the castle band of a frame, JPEG and GIF files read back by the
// libraries' own decoders, the GIF recorder's buffer and its worker's notifications, the
// desktop gallery and pictures folder, and starting helper programs without a shell.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <turbojpeg.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "platform/CaptureServices.h"
#include "platform/DesktopProcess.h"
#include "platform/DocumentsFolder.h"
#include "platform/Gallery.h"
#include "platform/GifRecorder.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Each row one colour that names it: red = row % 256, green = row / 256.
Picture Rows(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    // The cast comes first so that the product is computed in size_t and not in int.
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels lie row by row, three bytes each. Row 300 gets red 44 and green 1, so rows
            // stay distinct up to 65535.
            uint8_t* q = &p.rgb[(static_cast<size_t>(y) * w + x) * 3];
            q[0] = static_cast<uint8_t>(y % 256);
            q[1] = static_cast<uint8_t>(y / 256);
            q[2] = 77;
        }
    return p;
}

// A picture of one flat colour; a width or height of 0 leaves rgb empty.
Picture Plain(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.rgb.insert(p.rgb.end(), {r, g, b});
    return p;
}

// Undoes the colouring of Rows from the first pixel of row y: red 127 and green 7 give 127 + 256 *
// 7 = 1919.
int RowOf(const Picture& p, int y) {
    return p.rgb[static_cast<size_t>(y) * p.width * 3] +
           256 * p.rgb[static_cast<size_t>(y) * p.width * 3 + 1];
}

// A folder with a random name that lives as long as the object and goes with everything in it. The
// removal uses the error_code form, so a failure does not throw out of the destructor.
class TempDir {
public:
    TempDir() {
        std::mt19937_64 gen{std::random_device{}()};
        path = fs::temp_directory_path() / ("qm-capture-" + std::to_string(gen() % 1000000000ULL));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(CastleBand, KeepsTheScreenFromAboveTheBottomControlsToBelowTheTopBar) {
    struct Caso {
        int alto, bordeInferior, altoBanda;
    };
    // H div 2 is the integer half; both values round to the nearest, halves to even.
    const Caso casos[] = {{1920, 192, 1632}, {1921, 192, 1632}, {960, 96, 816},
                          {10, 1, 8},        {30, 3, 26},       {2, 0, 2}};
    // The expected figures fit a fifth of the half for the edge and 1.7 times the half for the
    // height. 1921 has the half 960, as 1920 does, so both give 1632. Heights 10 and 30 meet the
    // ties: 8.5 goes to 8 and 25.5 to 26.
    for (const Caso& c : casos) {
        const BandRows b = CastleBand(c.alto);
        EXPECT_EQ(b.lowerEdge, c.bordeInferior) << c.alto;
        EXPECT_EQ(b.height, c.altoBanda) << c.alto;
    }
}

TEST(CaptureBand, ReadsTheBandCountedFromTheBottomOutOfRowsCountedFromTheTop) {
    const Picture frame = Rows(8, 1920);
    const Picture band = CaptureBand(frame, 192, 1632);
    ASSERT_EQ(band.width, 8);
    ASSERT_EQ(band.height, 1632);
    EXPECT_EQ(RowOf(band, 0), 1920 - 192 - 1632);  // row 96 from the top
    // The last band row is frame row 1727, which leaves the 192 rows from 1728 to 1919 below it.
    EXPECT_EQ(RowOf(band, band.height - 1), 1920 - 192 - 1);
    // The whole frame from the bottom edge is the frame itself.
    EXPECT_EQ(CaptureBand(frame, 0, 1920).rgb, frame.rgb);
    // A band reaching past the top keeps what is inside; one wholly outside is empty.
    EXPECT_EQ(CaptureBand(frame, 1900, 100).height, 20);
    // Counted from the bottom, the frame's rows are 0 to 1919: a band starting at 1900 finds 20 of
    // them, one starting at 1920 none.
    EXPECT_TRUE(CaptureBand(frame, 1920, 10).empty());
    EXPECT_TRUE(CaptureBand(Picture{}, 0, 10).empty());
}

TEST(EncodeJpeg, GivesAFileTheJpegDecoderReadsAtItsSizeAndColours) {
    // 68 rows are not a whole number of 8-row JPEG blocks, so the size check also covers a partly
    // filled block row.
    const Picture p = Plain(120, 68, 200, 40, 90);
    const std::vector<uint8_t> jpeg = EncodeJpeg(p);
    ASSERT_GT(jpeg.size(), 100u);
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    ASSERT_EQ(tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &space), 0);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 68);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // A pitch of 0 means rows packed without padding, which is how rgb is sized and how mid is
    // computed.
    ASSERT_EQ(tjDecompress2(tj, jpeg.data(), jpeg.size(), rgb.data(), w, 0, h, TJPF_RGB, 0), 0);
    tjDestroy(tj);
    const size_t mid = (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    // JPEG is lossy, so even a flat colour may come back a few levels off.
    EXPECT_NEAR(rgb[mid], 200, 6);
    EXPECT_NEAR(rgb[mid + 1], 40, 6);
    EXPECT_NEAR(rgb[mid + 2], 90, 6);
    EXPECT_TRUE(EncodeJpeg(Picture{}).empty());
}

// Reads a GIF back with giflib.
struct Gif {
    // These keep their zeros when the file cannot be opened or decoded, so a check of the frame
    // count also catches an unreadable file.
    int width = 0, height = 0, frames = 0;
    bool loops = false;
    std::vector<int> delays;
    std::vector<GifColorType> centre;  // the centre pixel of each frame
};

Gif Read(const std::string& path) {
    Gif g;
    int error = 0;
    GifFileType* f = DGifOpenFileName(path.c_str(), &error);
    if (!f) return g;
    // Slurp decodes the whole file into memory; the images, colour maps and extension blocks used
    // below exist only after it succeeds.
    if (DGifSlurp(f) == GIF_OK) {
        g.width = f->SWidth;
        g.height = f->SHeight;
        g.frames = f->ImageCount;
        for (int i = 0; i < f->ImageCount; ++i) {
            const SavedImage& im = f->SavedImages[i];
            GraphicsControlBlock gcb{};
            // A frame without a graphics control block adds no delay, so delays can be shorter
            // than the frame count.
            if (DGifSavedExtensionToGCB(f, i, &gcb) == GIF_OK) g.delays.push_back(gcb.DelayTime);
            // A frame's own colour map takes precedence over the file's global one.
            const ColorMapObject* map =
                im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : f->SColorMap;
            // Indexes with the width of the whole GIF screen, so frames have to cover it entirely.
            // For 40 x 30 the centre is 15 * 40 + 20 = 620.
            const int c = im.RasterBits[(g.height / 2) * g.width + g.width / 2];
            g.centre.push_back(map->Colors[c]);
        }
        // Looping is marked by an application block holding the 11 characters NETSCAPE2.0. giflib
        // attaches blocks to the image that follows them and keeps those after the last image on
        // the file, so both places are searched.
        for (int e = 0; e < f->ExtensionBlockCount; ++e)
            if (f->ExtensionBlocks[e].ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(f->ExtensionBlocks[e].Bytes), 11) ==
                    "NETSCAPE2.0")
                g.loops = true;
        for (int i = 0; i < f->ImageCount && !g.loops; ++i)
            for (int e = 0; e < f->SavedImages[i].ExtensionBlockCount; ++e)
                if (f->SavedImages[i].ExtensionBlocks[e].ByteCount == 11 &&
                    std::string(reinterpret_cast<char*>(f->SavedImages[i].ExtensionBlocks[e].Bytes),
                                11) == "NETSCAPE2.0")
                    g.loops = true;
    }
    // Closing frees the images and colour maps, so everything needed has been copied into g by
    // now.
    DGifCloseFile(f, &error);
    return g;
}

TEST(WriteGif, GivesALoopingFileGiflibReadsWithEveryFrameInOrder) {
    TempDir dir;
    // One pure colour per frame, so a missing, repeated or swapped frame shows in the centre
    // pixels.
    const std::deque<Picture> frames{Plain(40, 30, 250, 0, 0), Plain(40, 30, 0, 250, 0),
                                     Plain(40, 30, 0, 0, 250)};
    std::vector<float> progress;
    std::string error;
    const std::string path = (dir.path / "a.gif").string();
    ASSERT_TRUE(WriteGif(
        path, frames, 10, [&](float f) { progress.push_back(f); }, nullptr, error))
        << error;
    const Gif g = Read(path);
    EXPECT_EQ(g.width, 40);
    EXPECT_EQ(g.height, 30);
    ASSERT_EQ(g.frames, 3);
    EXPECT_TRUE(g.loops);
    // GIF delays count hundredths of a second, so 10 shows a frame for a tenth of a second.
    EXPECT_EQ(g.delays, (std::vector<int>{10, 10, 10}));
    EXPECT_GT(g.centre[0].Red, 240);
    EXPECT_GT(g.centre[1].Green, 240);
    EXPECT_GT(g.centre[2].Blue, 240);
    // One report per frame, the last one at exactly the whole.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // After a success nothing may remain under the temporary name.
    EXPECT_FALSE(fs::exists(path + ".part"));

    // A folder that cannot be written fails, says why and leaves nothing behind.
    const fs::path blocked = dir.path / "file";
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(WriteGif((blocked / "b.gif").string(), frames, 10, nullptr, nullptr, error));
    EXPECT_FALSE(error.empty());
}

TEST(GifRecorder, KeepsOnlyTheLastSecondsOfFramesAtItsSize) {
    GifSettings s;
    s.width = 9;
    s.height = 16;
    s.framesPerSecond = 10;
    s.bufferSeconds = 4;
    GifRecorder recorder(s);
    for (int i = 0; i < 55; ++i) recorder.AddFrame(Plain(90, 160, static_cast<uint8_t>(i), 0, 0));
    // 10 frames a second for 4 seconds make room for 40, so 15 of the 55 added frames have been
    // dropped.
    EXPECT_EQ(recorder.bufferedFrames(), 40u);
    // Year to second with padded parts: 9:05:07 becomes 090507, which makes names sort by time.
    EXPECT_EQ(GifRecorder::GenerateFileName(
                  DateTime::FromParts(2026, 3, 1, 9, 5, 7, 0, DateTimeKind::Local)),
              "GifCapture-20260301090507");
}

TEST(ScalePicture, AveragesTheSourcePixelsEachTargetPixelCovers) {
    Picture p = Plain(4, 2, 0, 0, 0);
    // Left half white, right half black.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c) p.rgb[(y * 4 + x) * 3 + c] = 255;
    // Each target pixel covers a 2 x 2 block of the source, one block all white and the other all
    // black.
    const Picture s = ScalePicture(p, 2, 1);
    EXPECT_EQ(s.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(1, 0), 0x000000u);
    // Four white and four black pixels average 127.5, which rounds up to 128, or 0x80, in each
    // channel.
    EXPECT_EQ(ScalePicture(p, 1, 1).At(0, 0), 0x808080u);
}

// Gives each test a recorder whose handlers log what happened and on which thread, and whose
// worker waits at the gate before each frame. The test thus decides how far the writing gets, and
// can tell afterwards whether the handlers ran where they should.
class RecorderSave : public ::testing::Test {
protected:
    RecorderSave() : engine(EngineConfig{}) {
        GifSettings s;
        s.width = 30;
        s.height = 40;
        s.folder = (dir.path / "Quillmoor").string();
        recorder = std::make_unique<GifRecorder>(s);
        // The handlers change the fixture's lists without a lock, which is sound only while they
        // run on the thread that calls BeginFrame.
        recorder->OnPreProcessingDone = [this] { Note("pre", std::this_thread::get_id()); };
        recorder->OnFileSaveProgress = [this](int, float f) {
            Note("progress", std::this_thread::get_id());
            fractions.push_back(f);
        };
        recorder->OnFileSaved = [this](int id, const std::string& p) {
            Note("saved", std::this_thread::get_id());
            savedId = id;
            path = p;
        };
        recorder->OnFileSaveFailed = [this](int, const std::string& r) {
            Note("failed", std::this_thread::get_id());
            reason = r;
        };
        // The worker writes a frame only when the test lets it.
        recorder->beforeEachFrame = [this] { gate.acquire(); };
    }
    ~RecorderSave() override {
        // The permits let a worker waiting at the gate go on. The recorder is then destroyed by
        // hand, because by member order the gate and the event lists, declared after it, would go
        // first while the worker and handlers might still use them.
        gate.release(1000);
        recorder.reset();
    }
    void Note(const std::string& what, std::thread::id thread) {
        events.push_back(what);
        // main is the thread that built the fixture. One call from elsewhere sets the flag, and
        // nothing clears it.
        if (thread != std::this_thread::get_id() || thread != main) offThread = true;
    }
    // Frames on the main thread until the save ends, one frame's worth of work let through
    // per frame.
    int FramesUntilDone() {
        int frames = 0;
        // The limit turns a save that does not end into a failed check instead of a test that
        // hangs.
        while (recorder->saving() && frames < 100000) {
            gate.release();
            // The worker's notifications reach the handlers during this call, so without it the
            // events would not arrive.
            recorder->BeginFrame(engine);
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    TempDir dir;
    Engine engine;
    std::unique_ptr<GifRecorder> recorder;
    // Starts at 0, so the worker stops before its first frame. The maximum of 1048576 stays well
    // above what two full runs of FramesUntilDone and the destructor's 1000 can release.
    std::counting_semaphore<1 << 20> gate{0};
    std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> events;
    std::vector<float> fractions;
    bool offThread = false;
    int savedId = 0;
    std::string path, reason;
};

TEST_F(RecorderSave, NotifiesOnTheMainThreadInOrderWhileTheWorkerWrites) {
    for (int i = 0; i < 6; ++i)
        recorder->AddFrame(Plain(60, 80, 0, static_cast<uint8_t>(i * 40), 0));
    const int id = recorder->Save("GifCapture-20260301100000");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(recorder->saving());
    EXPECT_EQ(recorder->Save("again"), -1) << "one save at a time";
    // No permit has been given yet, so the save is still pending when this frame runs.
    recorder->BeginFrame(engine);
    EXPECT_FALSE(offThread);
    EXPECT_GE(FramesUntilDone(), 6) << "the worker only moves when frames go on";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "pre");
    EXPECT_EQ(events.back(), "saved");
    // One "pre", six "progress" and one "saved".
    EXPECT_EQ(events.size(), 8u);
    EXPECT_FALSE(offThread) << "handlers run on the thread that runs the frames";
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(savedId, id);
    EXPECT_EQ(path, (dir.path / "Quillmoor" / "GifCapture-20260301100000.gif").string());
    const Gif g = Read(path);
    EXPECT_EQ(g.frames, 6);
    EXPECT_EQ(g.width, 30);
    EXPECT_EQ(g.height, 40);
    // A new save gets a higher id than the one before.
    EXPECT_GT(recorder->Save("next"), id) << "free again once saved";
    // Lets the second save finish before the fixture is torn down.
    FramesUntilDone();
}

TEST_F(RecorderSave, AFolderThatCannotBeWrittenReportsTheFailureAndFreesTheRecorder) {
    // With the name taken by a plain file, the recorder cannot create its output folder.
    std::ofstream(dir.path / "Quillmoor") << "a file where the folder should be";
    recorder->AddFrame(Plain(60, 80, 1, 2, 3));
    ASSERT_GT(recorder->Save("x"), 0);
    FramesUntilDone();
    EXPECT_EQ(events.back(), "failed");
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(recorder->saving());
    EXPECT_EQ(GifRecorder(GifSettings{}).Save("empty"), -1) << "nothing recorded, nothing saved";
}

// Without worker threads (a browser build) the same save is written in slices: one GIF frame
// at the start of each game frame, the handlers called in the same order.
TEST_F(RecorderSave, WithoutAWorkerWritesOneGifFrameAGameFrameOnTheMainThread) {
    // Same settings apart from the worker. The handlers capture the fixture, not the recorder, so
    // copies of them stay valid once the old recorder is destroyed. beforeEachFrame is not copied,
    // so the gate plays no part here.
    GifSettings s = recorder->settings();
    s.worker = false;
    auto slices = std::make_unique<GifRecorder>(s);
    slices->OnPreProcessingDone = recorder->OnPreProcessingDone;
    slices->OnFileSaveProgress = recorder->OnFileSaveProgress;
    slices->OnFileSaved = recorder->OnFileSaved;
    slices->OnFileSaveFailed = recorder->OnFileSaveFailed;
    recorder = std::move(slices);
    for (int i = 0; i < 6; ++i)
        recorder->AddFrame(Plain(60, 80, 0, 0, static_cast<uint8_t>(i * 40)));
    const int id = recorder->Save("GifCapture-20260301100000");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(events.empty()) << "nothing is written inside Save";
    EXPECT_EQ(recorder->Save("again"), -1) << "one save at a time";
    int frames = 0;
    while (recorder->saving() && frames < 100) {
        recorder->BeginFrame(engine);
        ++frames;
        if (frames == 3) {
            // The three events are "pre" from the first game frame and one "progress" from each of
            // the next two.
            EXPECT_EQ(events.size(), 3u) << "the opening, then one frame a game frame";
            EXPECT_FALSE(fs::exists(dir.path / "Quillmoor" / "GifCapture-20260301100000.gif"))
                << "the file appears only when it is whole";
        }
    }
    // One game frame for the opening and six for the GIF frames; the last of them also finishes
    // the file, so "saved" needs no eighth.
    EXPECT_EQ(frames, 7);
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front(), "pre");
    EXPECT_EQ(events.back(), "saved");
    EXPECT_FALSE(offThread);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(savedId, id);
    const Gif g = Read(path);
    EXPECT_EQ(g.frames, 6);
    // The last frame was made with blue 5 * 40 = 200; the margin allows for the GIF's limited
    // palette.
    EXPECT_GT(g.centre[5].Blue, 190);
    EXPECT_FALSE(fs::exists(path + ".part"));

    // A folder that cannot be written: the failure is reported and the recorder is free.
    fs::remove_all(dir.path / "Quillmoor");
    std::ofstream(dir.path / "Quillmoor") << "a file where the folder should be";
    // No frames were added since the last save, and an empty recorder would return -1, so saving
    // leaves the buffered frames in place.
    ASSERT_GT(recorder->Save("x"), id);
    // frames goes on from 7, so this wait ends after at most 193 more turns.
    while (recorder->saving() && frames < 200) {
        recorder->BeginFrame(engine);
        ++frames;
    }
    EXPECT_EQ(events.back(), "failed");
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(recorder->saving());
}

TEST(DesktopGallery, SavesIntoTheAlbumFolderAndRefusesNamesThatLeaveIt) {
    TempDir dir;
    DesktopGallery gallery(dir.path.string());
    EXPECT_TRUE(gallery.CheckWritePermission());
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
    ASSERT_TRUE(gallery.SaveImageToGallery(bytes, "Quillmoor", "screenShot_0.JPG"));
    EXPECT_EQ(ReadFileBytes((dir.path / "Quillmoor" / "screenShot_0.JPG").string()), bytes);
    // Names holding a separator, the empty name and the parent folder are refused. Joined to the
    // album, "../x.JPG" would land in dir itself, which the check after the loop looks at.
    for (const char* bad : {"../x.JPG", "a/b.JPG", "", ".."})
        EXPECT_FALSE(gallery.SaveImageToGallery(bytes, "Quillmoor", bad)) << bad;
    EXPECT_FALSE(fs::exists(dir.path / "x.JPG"));
    // Nor may the album leave the pictures folder.
    DesktopGallery inner((dir.path / "Pictures").string());
    // The root here is a subfolder of dir, so an album that escaped it would still land inside the
    // temporary folder, where the checks below can see it.
    for (const char* bad : {"../elsewhere", "..", "a/b"})
        EXPECT_FALSE(inner.SaveImageToGallery(bytes, bad, "x.JPG")) << bad;
    EXPECT_FALSE(fs::exists(dir.path / "x.JPG"));
    EXPECT_FALSE(fs::exists(dir.path / "elsewhere"));

    // A gallery whose permission is denied: asking does not change the answer, and a save then
    // writes nothing.
    TestGallery refused(dir.path.string(), false);
    refused.RequestWritePermission();
    EXPECT_FALSE(refused.CheckWritePermission());
    EXPECT_FALSE(refused.SaveImageToGallery(bytes, "Quillmoor", "no.JPG"));
    EXPECT_FALSE(fs::exists(dir.path / "Quillmoor" / "no.JPG"));
}

// Sets an environment variable for one test and puts it back.
class Env {
public:
    Env(const char* name, const std::string& value) : name_(name) {
        // Copies the old value before setenv, which may invalidate the pointer from getenv. An
        // empty old_ means the variable was not set, which differs from being set to empty text;
        // the destructor then unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Env() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PicturesFolder, TheGivenFolderThenTheVariableThenTheUsersPicturesEntryThenHomePictures) {
    TempDir dir;
    const std::string home = dir.path.string();
    // Points HOME at the temporary folder so that the real user's folders play no part in the
    // result.
    Env h("HOME", home);
    Env x("XDG_CONFIG_HOME", home + "/config");
    // If set, this variable would win over the pictures entry and ~/Pictures, as the last check of
    // the test shows.
    unsetenv("QM_PICTURES_DIR");
    EXPECT_EQ(ResolvePicturesFolder("/given"), "/given");
    EXPECT_EQ(ResolvePicturesFolder(""), home + "/Pictures") << "no pictures entry: ~/Pictures";
    fs::create_directories(dir.path / "config");
    std::ofstream(dir.path / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The entry is looked up through xdg-user-dir, so this check applies only where that program
    // is installed and succeeds.
    if (RunAndRead({"xdg-user-dir", "PICTURES"})) {
        EXPECT_EQ(ResolvePicturesFolder(""), home + "/Bilder");
    }
    Env v("QM_PICTURES_DIR", home + "/tests");
    EXPECT_EQ(ResolvePicturesFolder(""), home + "/tests");
}

// Finding the desktop's folders asks xdg-user-dir, a program of its own: a start asks nothing,
// and each folder is asked for once, when first needed.
TEST(DesktopFolders, AreFoundWhenFirstNeededAndOnlyOnce) {
    TempDir dir;
    const fs::path bin = dir.path / "bin", asked = dir.path / "asked.txt";
    fs::create_directories(bin);
    {
        // A fake xdg-user-dir that appends its argument to asked.txt and prints a folder under
        // dir: asked for PICTURES, it answers with dir's path followed by /PICTURES.
        std::ofstream fake(bin / "xdg-user-dir");
        fake << "#!/bin/sh\necho \"$1\" >> '" << asked.string() << "'\necho '" << dir.path.string()
             << "/'\"$1\"\n";
    }
    // The script needs the execute permission to be found and run as a program; the block above
    // has already flushed and closed it.
    fs::permissions(bin / "xdg-user-dir", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The fake's folder goes in front, so it is found before an installed xdg-user-dir; the rest
    // of PATH stays usable.
    Env p("PATH", bin.string() + ":" + (path ? path : ""));
    Env h("HOME", dir.path.string());
    unsetenv("QM_PICTURES_DIR");
    unsetenv("QM_DOCUMENTS_DIR");
    // A file that does not exist yet reads as no lines, which means that nothing has been asked.
    auto questions = [&] {
        std::ifstream in(asked);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    Engine engine(EngineConfig{});
    InstallDesktopCaptureServices(engine, "");
    DocumentsFolder::InstallFound(engine, "");
    EXPECT_TRUE(questions().empty()) << "nothing is asked at the start";
    // The second round has to get the same folders without asking again, which the list after the
    // loop confirms.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(DocumentsFolder::Of(engine), dir.path.string() + "/DOCUMENTS");
        EXPECT_EQ(Gallery::Of(engine)->folder(), dir.path.string() + "/PICTURES");
    }
    EXPECT_EQ(questions(), (std::vector<std::string>{"DOCUMENTS", "PICTURES"}));
    // A folder given on the command line is never asked for.
    Engine given(EngineConfig{});
    InstallDesktopCaptureServices(given, (dir.path / "fotos").string());
    DocumentsFolder::InstallFound(given, (dir.path / "docs").string());
    EXPECT_EQ(DocumentsFolder::Of(given), (dir.path / "docs").string());
    EXPECT_EQ(Gallery::Of(given)->folder(), (dir.path / "fotos").string());
    // Still the two questions of the first engine.
    EXPECT_EQ(questions().size(), 2u);
}

TEST(DesktopProcess, EveryArgumentReachesTheProgramWholeWithoutAShell) {
    const std::string tricky = "my pictures; rm -rf $HOME 'x' \"y\" `z` *.JPG";
    // A shell would split this text, expand $HOME and the star, and run what stands between the
    // backticks. printf repeats its format for each argument, so two pairs of brackets show that
    // two whole arguments arrived.
    EXPECT_EQ(RunAndRead({"printf", "[%s]", tricky, "-n"}), "[" + tricky + "][-n]");
    // A program that exits with an error gives no value, just like one that cannot be started.
    EXPECT_FALSE(RunAndRead({"false"}));
    EXPECT_FALSE(RunAndRead({"/no/such/program"}));
    EXPECT_FALSE(Launch({"/no/such/program"}));

    // The share sheet passes the file as one absolute path after the opener.
    DesktopShareSheet sheet("opener");
    // The file name begins with a dash and has spaces. As an absolute path it starts with a slash,
    // so the opener cannot take it for an option; the other texts of the request stay off the
    // command line.
    const auto cmd = sheet.CommandFor({"share", "My Quillmoor", "-rf my file.JPG", "Quillmoor"});
    ASSERT_EQ(cmd.size(), 2u);
    EXPECT_EQ(cmd[0], "opener");
    EXPECT_EQ(cmd[1], (fs::current_path() / "-rf my file.JPG").string());
}

}  // namespace
}  // namespace qm
