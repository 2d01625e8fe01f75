#include "engine/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"
#include "engine/Portability.h"

namespace qm {

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;  // the rate the clips are made at

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int MixerVolume(const AudioSource& source, bool allMuted) {
    if (allMuted || source.mute()) return 0;
    return static_cast<int>(source.volume() * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// Opens the mixer on the sound device; runs on a thread of its own. SDL's audio is started once
// for the whole process and never stopped: stopping it joins the thread with which SDL watches
// for sound cards, which looks only every tenth of a second, so every start without a device and
// every exit would wait for it.
AudioSystem::DeviceOpen AudioSystem::OpenDevice() {
    static std::once_flag started;
    static std::string startError;
    std::call_once(started, [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) startError = SDL_GetError();
    });
    if (!startError.empty()) return {false, startError};
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Load(error);
    if (!mix) return {false, error};
    mix->Init(MIX_INIT_OGG);
    // The mixer keeps 44100 Hz stereo whatever the device runs at: SDL converts the mixed
    // output as one continuous stream. Letting the device's rate through would resample each
    // clip on its own when it loads, and a looping clip resampled alone rings at both ends,
    // so it clicks where it joins.
    if (mix->OpenAudioDevice(kRate, MIX_DEFAULT_FORMAT, 2, 1024, nullptr, 0) != 0) {
        DeviceOpen failed{false, SDL_GetError()};
        mix->Quit();
        return failed;
    }
    mix->AllocateChannels(kChannels);
    return {true, {}, mix};
}

AudioSystem::AudioSystem(std::string assetsDir, bool audible) : assetsDir_(std::move(assetsDir)) {
    // Looking for a sound device can take a tenth of a second (sound servers, every sound card
    // slot): it goes on beside the first frames, and what plays meanwhile is heard from where it
    // has got to once the device is there (TakeDevice).
    if (!audible) return;
#if QM_HAVE_THREADS
    opening_ = std::async(std::launch::async, [] {
        DeviceOpen opened = OpenDevice();
        // SDL keeps a thread's error text in memory of that thread's own, which only its own
        // threads give back when they end; this one is ours.
        SDL_TLSCleanup();
        return opened;
    });
#else
    std::promise<DeviceOpen> opened;
    opened.set_value(OpenDevice());
    opening_ = opened.get_future();
#endif
}

bool AudioSystem::outputOpen() {
    TakeDevice(true);
    return open_;
}

void AudioSystem::TakeDevice(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const DeviceOpen result = opening_.get();
    if (!result.open) {
        Log::Warning("No sound device, playing silently: " + result.error);
        return;
    }
    open_ = true;
    mix_ = result.mix;
    for (auto& h : sources_)
        if (AudioSource* s = h.get(); s && s->isPlaying()) StartOnDevice(*s);
}

AudioSystem::~AudioSystem() {
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) {
            s->system_ = nullptr;
            s->channel_ = -1;
        }
    // A device still being opened is waited for, and closed when it opened.
    const DeviceOpen device = opening_.valid() ? opening_.get() : DeviceOpen{open_, {}, mix_};
    if (!device.open) return;
    mix_ = device.mix;
    mix_->HaltChannel(-1);
    for (auto& [ch, chunk] : partial_) mix_->FreeChunk(chunk);
    for (auto& [path, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    mix_->Quit();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view name) {
    const std::string key = Lower(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(assetsDir_) / "Audio";
    std::error_code ec;
    std::string found;
    // Exact names first; otherwise any letter case, WAV before Ogg.
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = dir / (std::string(name) + ext);
        if (fs::is_regular_file(p, ec)) {
            found = p.string();
            break;
        }
    }
    if (found.empty())
        for (const char* ext : {".wav", ".ogg"})
            for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
                 it.increment(ec))
                if (found.empty() && Lower(it->path().stem().string()) == key &&
                    Lower(it->path().extension().string()) == ext)
                    found = it->path().string();
    std::shared_ptr<AudioClip> clip;
    if (found.empty())
        Log::Error("Audio clip not found: Audio/" + std::string(name));
    else
        clip = AudioClip::FromFile(found, std::string(name));
    clips_[key] = clip;
    return clip;
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) VolumeChanged(*s);
}

std::vector<AudioSource*> AudioSystem::Audible() const {
    std::vector<AudioSource*> out;
    for (auto& h : sources_)
        if (AudioSource* s = h.get(); s && s->audible()) out.push_back(s);
    return out;
}

bool AudioSystem::OnDevice(const AudioSource& source) const {
    return open_ && Owns(source) && mix_->Playing(source.channel_);
}

void AudioSystem::BeginFrame(Engine& engine) {
    now_ = engine.time().unscaledTime;
    TakeDevice(false);
}

void AudioSystem::LateUpdate(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    advancing_.assign(sources_.begin(), sources_.end());  // a source may stop and leave
    for (auto& h : advancing_)
        if (AudioSource* s = h.get()) s->Advance(dt);
}

void AudioSystem::Add(AudioSource& source) {
    Handle<AudioSource> h(&source);
    if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::Remove(AudioSource& source) {
    Halt(source);
    std::erase(sources_, Handle<AudioSource>(&source));
}

Mix_Chunk* AudioSystem::ChunkOf(const AudioClip& clip) {
    if (clip.path().empty()) return nullptr;
    auto it = chunks_.find(clip.path());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = mix_->LoadWAV(clip.path().c_str());
    if (!chunk) Log::Error("Cannot decode audio clip " + clip.path() + ": " + SDL_GetError());
    chunks_[clip.path()] = chunk;
    return chunk;
}

bool AudioSystem::Owns(const AudioSource& source) const {
    auto it = channelOwner_.find(source.channel_);
    return source.channel_ >= 0 && it != channelOwner_.end() && it->second == &source;
}

void AudioSystem::Halt(AudioSource& source) {
    if (open_ && Owns(source)) {
        const int ch = source.channel_;
        mix_->HaltChannel(ch);
        if (auto p = partial_.find(ch); p != partial_.end()) {
            mix_->FreeChunk(p->second);
            partial_.erase(p);
        }
        channelOwner_.erase(ch);
    }
    source.channel_ = -1;
}

void AudioSystem::Started(AudioSource& source, bool resumed) {
    if (source.audible() && source.clip()) {
        history_.push_back({source.clip()->name(), now_, source.time(), resumed});
        if (history_.size() > kHistory) history_.pop_front();
    }
    if (!open_ || !source.clip()) return;
    if (resumed && Owns(source) && mix_->Paused(source.channel_)) {
        mix_->Volume(source.channel_, MixerVolume(source, muted_));
        mix_->Resume(source.channel_);
        return;
    }
    StartOnDevice(source);
}

void AudioSystem::StartOnDevice(AudioSource& source) {
    if (!source.clip()) return;
    Halt(source);
    Mix_Chunk* chunk = ChunkOf(*source.clip());
    if (!chunk) return;
    Mix_Chunk* play = chunk;
    Mix_Chunk* partial = nullptr;
    if (source.time() > 0 && !source.loop()) {
        // Resumed on a fresh channel: play the rest of the clip from the paused point.
        int freq = 0, channels = 0;
        Uint16 format = 0;
        mix_->QuerySpec(&freq, &format, &channels);
        const Uint32 frame = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
        const Uint32 offset = static_cast<Uint32>(source.time() * freq) * frame;
        if (frame == 0 || offset >= chunk->alen) return;
        partial = mix_->QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (partial) play = partial;
    }
    const int ch = mix_->PlayChannel(-1, play, source.loop() ? -1 : 0);
    if (ch < 0) {
        if (partial) mix_->FreeChunk(partial);
        return;
    }
    if (auto p = partial_.find(ch); p != partial_.end()) {
        mix_->FreeChunk(p->second);  // left by a source whose clip had ended on this channel
        partial_.erase(p);
    }
    if (partial) partial_[ch] = partial;
    mix_->Volume(ch, MixerVolume(source, muted_));
    channelOwner_[ch] = &source;
    source.channel_ = ch;
}

void AudioSystem::Paused(AudioSource& source) {
    if (open_ && Owns(source)) mix_->Pause(source.channel_);
}

void AudioSystem::Halted(AudioSource& source) {
    Halt(source);
}

void AudioSystem::AppPaused(AudioSource& source, bool paused) {
    if (!open_ || !Owns(source)) return;
    if (paused)
        mix_->Pause(source.channel_);
    else
        mix_->Resume(source.channel_);
}

void AudioSystem::VolumeChanged(AudioSource& source) {
    if (open_ && Owns(source)) mix_->Volume(source.channel_, MixerVolume(source, muted_));
}

}  // namespace qm
