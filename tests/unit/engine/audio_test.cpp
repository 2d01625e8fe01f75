// Audio sources: play restarts, pause and resume keep the position, clips end or loop, muted
// sources play silently, clips load from the packaged Audio folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SimulationSystems.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SimulationSystems::Install(*engine);
        audio = AudioSystem::Of(*engine);
        Frames(1);  // the first frame has no time
    }
    AudioSource& Source(double seconds, bool loop = false) {
        auto& s = engine->CreateObject("Sound").AddComponent<AudioSource>();
        s.setClip(AudioClip::Silent("merge", seconds));
        s.setLoop(loop);
        return s;
    }
    // An engine as a window runs it, with its clips in `assets`.
    std::unique_ptr<Engine> Windowed(const std::filesystem::path& assets) {
        EngineConfig config;
        config.clock = &clock;
        config.paths = {dataDir, assets.string()};
        config.headless = false;
        config.preferencesFile = "";
        auto windowed = std::make_unique<Engine>(config);
        SimulationSystems::Install(*windowed);
        return windowed;
    }
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, PlayingAgainRestartsFromTheStart) {
    AudioSource& s = Source(2.0);
    EXPECT_FALSE(audio->outputOpen());  // headless: silent
    s.Play();
    Frames(30);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0);
    ASSERT_EQ(audio->history().size(), 2u);
    EXPECT_EQ(audio->history()[1].clip, "merge");
    EXPECT_EQ(audio->history()[1].from, 0.0);
    EXPECT_FALSE(audio->history()[1].resumed);
}

TEST_F(AudioTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
    AudioSource& s = Source(2.0);
    s.Play();
    Frames(30);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    Frames(60);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    s.UnPause();
    Frames(15);
    EXPECT_NEAR(s.time(), 0.75, 1e-9);

    s.Pause();
    s.Play();  // on a paused source, Play resumes too
    EXPECT_NEAR(s.time(), 0.75, 1e-9);
    ASSERT_EQ(audio->history().size(), 3u);
    EXPECT_TRUE(audio->history()[2].resumed);
    EXPECT_NEAR(audio->history()[2].from, 0.75, 1e-9);
}

TEST_F(AudioTest, InTheBackgroundTheSourceKeepsItsStateAndPosition) {
    AudioSource& s = Source(3.0);
    s.Play();
    Frames(30);
    engine->Pause();
    Frames(120);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    engine->Resume();
    Frames(30);
    EXPECT_NEAR(s.time(), 1.0, 1e-9);
}

TEST_F(AudioTest, AClipEndsAtItsLengthUnlessItLoops) {
    AudioSource& once = Source(1.0);
    AudioSource& looped = Source(1.0, true);
    once.Play();
    looped.Play();
    Frames(59);
    EXPECT_TRUE(once.isPlaying());
    Frames(2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0);
    Frames(29);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.5, 1e-6);

    looped.object().SetActive(false);  // deactivating stops it
    EXPECT_FALSE(looped.isPlaying());
}

TEST_F(AudioTest, NothingIsHeardFromAMutedSourceOrAMutedMixer) {
    AudioSource& s = Source(1.0);
    s.setMute(true);
    s.Play();
    EXPECT_TRUE(s.isPlaying());  // the state machine runs on
    EXPECT_FALSE(s.audible());
    EXPECT_TRUE(audio->Audible().empty());
    EXPECT_TRUE(audio->history().empty());

    s.setMute(false);
    audio->setMuted(true);
    s.Play();
    EXPECT_FALSE(s.audible());
    EXPECT_TRUE(audio->history().empty());
    audio->setMuted(false);
    s.setVolume(0);
    s.Play();
    EXPECT_TRUE(audio->history().empty());
    s.setVolume(0.5f);
    s.Play();
    EXPECT_EQ(audio->Audible(), std::vector<AudioSource*>{&s});
    EXPECT_EQ(audio->history().size(), 1u);
}

void WriteWav(const std::filesystem::path& path, int rate, int seconds) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = static_cast<uint32_t>(rate * 2 * seconds);
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::vector<char> silence(data, 0);
    out.write(silence.data(), data);
}

// The two pages of an Ogg Vorbis stream that give its length: the identification header
// (sample rate) and a last page (granule position, in samples).
void WriteOggHeaders(const std::filesystem::path& path, uint32_t rate, uint64_t samples) {
    std::ofstream out(path, std::ios::binary);
    auto page = [&](uint64_t granule, const std::string& packet) {
        out.write("OggS", 4);
        out.put(0);
        out.put(0);
        out.write(reinterpret_cast<const char*>(&granule), 8);
        out.write("\0\0\0\0\0\0\0\0\0\0\0\0", 12);  // serial, sequence, checksum
        out.put(1);
        out.put(static_cast<char>(packet.size()));
        out.write(packet.data(), static_cast<std::streamsize>(packet.size()));
    };
    std::string ident = std::string("\x01vorbis", 7) + std::string(4, '\0') + "\x01";
    ident.append(reinterpret_cast<const char*>(&rate), 4);
    ident.append(18, '\0');
    page(0, ident);
    page(samples, std::string(20, '\0'));
}

TEST_F(AudioTest, ClipsLoadFromThePackagedAudioFolderByNameInAnyLetterCase) {
    const std::filesystem::path assets = test::MakeTempDir("qm-audio");
    std::filesystem::create_directories(assets / "Audio");
    WriteWav(assets / "Audio" / "surprise.wav", 8000, 2);
    WriteOggHeaders(assets / "Audio" / "Music.ogg", 22050, 22050 * 3);
    AudioSystem system(assets.string(), false);

    auto wav = system.LoadClip("Surprise");
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->length(), 2.0, 1e-9);
    auto ogg = system.LoadClip("music");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->length(), 3.0, 1e-9);
    EXPECT_EQ(system.LoadClip("surprise"), wav);  // loaded once

    LogCapture log;
    EXPECT_FALSE(system.LoadClip("missing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio clip not found: Audio/missing"));
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

// A clip's length is read from where it is written, however long the file: a WAV file's
// format and data chunks after other chunks (the data cut short counts what is there), and
// an Ogg file's last page that ends a packet, wherever it lies from the end.
TEST_F(AudioTest, ALongClipsLengthComesFromItsHeaderOrItsLastPage) {
    const std::filesystem::path dir = test::MakeTempDir("qm-clip-length");
    auto bytes = [](std::ofstream& out, size_t count) {
        const std::vector<char> zeros(count, 0);
        out.write(zeros.data(), static_cast<std::streamsize>(count));
    };
    auto u32 = [](std::ofstream& out, uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    struct Wav {
        uint32_t otherChunk, declaredData, writtenData;
        double seconds;
    };
    // 8000 Hz mono, 16 bits: 16000 bytes a second.
    for (const Wav& c : {Wav{0, 32000, 32000, 2.0}, Wav{200001, 48000, 48000, 3.0},
                         Wav{70000, 64000, 8000, 0.5}}) {
        SCOPED_TRACE(c.otherChunk);
        const auto path = dir / "clip.wav";
        {
            std::ofstream out(path, std::ios::binary);
            out.write("RIFF", 4);
            u32(out, 0);
            out.write("WAVE", 4);
            if (c.otherChunk) {
                out.write("LIST", 4);
                u32(out, c.otherChunk);
                bytes(out, c.otherChunk + (c.otherChunk & 1));
            }
            out.write("fmt ", 4);
            u32(out, 16);
            const uint16_t format[2] = {1, 1};
            out.write(reinterpret_cast<const char*>(format), 4);
            u32(out, 8000);
            u32(out, 16000);
            const uint16_t block[2] = {2, 16};
            out.write(reinterpret_cast<const char*>(block), 4);
            out.write("data", 4);
            u32(out, c.declaredData);
            bytes(out, c.writtenData);
        }
        auto clip = AudioClip::FromFile(path.string(), "clip");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-9);
    }
    struct Ogg {
        size_t after;       // bytes after the last page that ends a packet
        bool openPageLast;  // then a page where no packet ends
    };
    // 65501 and 65502 put the last page's start on either side of the first 64 KiB looked at.
    for (const Ogg& c : {Ogg{0, false}, Ogg{65501, false}, Ogg{65502, false}, Ogg{65503, false},
                         Ogg{200000, false}, Ogg{65470, true}, Ogg{10, true}}) {
        SCOPED_TRACE(c.after);
        const auto path = dir / "clip.ogg";
        {
            std::ofstream out(path, std::ios::binary);
            auto page = [&](uint64_t granule, const std::string& packet) {
                out.write("OggS", 4);
                out.put(0);
                out.put(0);
                out.write(reinterpret_cast<const char*>(&granule), 8);
                bytes(out, 12);  // serial, sequence, checksum
                out.put(1);
                out.put(static_cast<char>(packet.size()));
                out.write(packet.data(), static_cast<std::streamsize>(packet.size()));
            };
            const uint32_t rate = 22050;
            std::string ident = std::string("\x01vorbis", 7) + std::string(4, '\0') + "\x01";
            ident.append(reinterpret_cast<const char*>(&rate), 4);
            ident.append(18, '\0');
            page(0, ident);
            bytes(out, 100000);
            page(22050 * 7 / 2, std::string(20, '\0'));
            bytes(out, c.after);
            if (c.openPageLast) page(~uint64_t{0}, std::string(20, '\0'));
        }
        auto clip = AudioClip::FromFile(path.string(), "clip");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 3.5, 1e-9);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(AudioTest, InAWindowTheMixerFollowsTheSameStateMachine) {
    // SDL's dummy driver: a real mixer without a speaker, so this runs on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path assets = test::MakeTempDir("qm-mixer");
    std::filesystem::create_directories(assets / "Audio");
    WriteWav(assets / "Audio" / "coins.wav", 22050, 1);
    {
        std::unique_ptr<Engine> engineInAWindow = Windowed(assets);
        Engine& windowed = *engineInAWindow;
        AudioSystem* mixer = AudioSystem::Of(windowed);
        ASSERT_TRUE(mixer);
        if (!mixer->outputOpen()) GTEST_SKIP() << "no audio driver here";
        auto& s = windowed.CreateObject("Coins").AddComponent<AudioSource>();
        s.setClip(mixer->LoadClip("coins"));
        ASSERT_TRUE(s.clip());
        windowed.Frame(0);
        s.Play();
        for (int i = 0; i < 15; ++i) windowed.Frame(1.0 / 60);
        windowed.Pause();  // the app in the background: its channel pauses, the state stays
        EXPECT_TRUE(s.isPlaying());
        windowed.Resume();
        s.Pause();
        s.Play();  // resumes on its channel
        EXPECT_NEAR(s.time(), 0.25, 1e-6);
        s.Stop();
        s.Play();
        for (int i = 0; i < 70; ++i) windowed.Frame(1.0 / 60);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(mixer->history().size(), 3u);
    }
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

// The device is opened beside the first frames: a sound started before it is there is heard
// on it once it is.
TEST_F(AudioTest, ASoundStartedBeforeTheDeviceIsThereIsHeardOnIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path assets = test::MakeTempDir("qm-mixer-late");
    std::filesystem::create_directories(assets / "Audio");
    WriteWav(assets / "Audio" / "coins.wav", 22050, 2);
    {
        std::unique_ptr<Engine> engineInAWindow = Windowed(assets);
        Engine& windowed = *engineInAWindow;
        AudioSystem* mixer = AudioSystem::Of(windowed);
        auto& early = windowed.CreateObject("Early").AddComponent<AudioSource>();
        early.setClip(mixer->LoadClip("coins"));
        early.Play();
        auto& stopped = windowed.CreateObject("Stopped").AddComponent<AudioSource>();
        stopped.setClip(mixer->LoadClip("coins"));
        stopped.Play();
        stopped.Stop();
        EXPECT_FALSE(mixer->OnDevice(early));  // no frame has taken the device yet
        if (!mixer->outputOpen()) GTEST_SKIP() << "no audio driver here";
        EXPECT_TRUE(mixer->OnDevice(early));
        EXPECT_FALSE(mixer->OnDevice(stopped));
        windowed.Frame(0);
        EXPECT_TRUE(mixer->OnDevice(early));
    }
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

}  // namespace
}  // namespace qm
