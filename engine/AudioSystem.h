#pragma once
// The audio mixer: advances every AudioSource by real frame time and, when the game runs in a
// window, plays them through SDL_mixer. Headless runs (and windows without an audio device)
// are silent with the same state machine; every time a source starts to be heard (play,
// restart or resume of an audible source) it is recorded, so tests see what would play.
//
// Clips are packaged as <assets>/Audio/<name>.wav (or .ogg) and loaded once.

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Handle.h"

struct Mix_Chunk;

namespace qm {

struct MixerLibrary;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    struct Played {
        std::string clip;
        double at;    // unscaled time of the frame it started in
        double from;  // seconds into the clip
        bool resumed;
    };

    static constexpr size_t kHistory = 256;

    // `audible`: open the mixer on the sound device.
    AudioSystem(std::string assetsDir, bool audible);
    ~AudioSystem() override;
    static AudioSystem* Of(Engine& engine) { return engine.GetSystem<AudioSystem>(); }

    // The packaged clip <assets>/Audio/<name>.wav or .ogg; nullptr (logged) when missing.
    std::shared_ptr<AudioClip> LoadClip(std::string_view name);

    // Whether sound reaches a device (false headless or without one). The device is opened on a
    // thread of its own and taken at the first frame after it is there; asking here waits for it.
    bool outputOpen();
    // Silences every source (they keep playing silently).
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // The latest audible starts, oldest first (the last kHistory of them).
    const std::deque<Played>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // Sources playing audibly now.
    std::vector<AudioSource*> Audible() const;
    // Whether `source` is playing on a channel of the sound device.
    bool OnDevice(const AudioSource& source) const;

    void BeginFrame(Engine& engine) override;
    void LateUpdate(Engine& engine) override;

    // --- used by AudioSource ---
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Started(AudioSource& source, bool resumed);
    void Paused(AudioSource& source);
    void Halted(AudioSource& source);
    void VolumeChanged(AudioSource& source);
    void AppPaused(AudioSource& source, bool paused);

private:
    struct DeviceOpen {
        bool open = false;
        std::string error;
        const MixerLibrary* mix = nullptr;
    };
    static DeviceOpen OpenDevice();
    // Takes the opened device (waiting for it when asked to): sources playing by then start on
    // it from where they have got to; without a device the game goes on silently.
    void TakeDevice(bool wait);
    void StartOnDevice(AudioSource& source);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void Halt(AudioSource& source);
    bool Owns(const AudioSource& source) const;

    std::string assetsDir_;
    std::future<DeviceOpen> opening_;
    bool open_ = false;
    const MixerLibrary* mix_ = nullptr;  // SDL_mixer's functions once the device is open
    bool muted_ = false;
    double now_ = 0;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioSource>> advancing_;  // this frame's, kept so a frame allocates nothing
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Partial chunks for sources resumed from a position on a fresh channel.
    std::map<int, Mix_Chunk*> partial_;
    std::map<int, const AudioSource*> channelOwner_;
    std::deque<Played> history_;
};

}  // namespace qm
