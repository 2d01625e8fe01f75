/*
 * Keeps a clip's play state and position, and tells the AudioSystem when playback, volume or mute
 * changes so the output can follow. OnEnable fetches the system pointer and OnDisable clears it;
 * while it is null, Play is refused. The position is the sum of the seconds given to Advance, not
 * a reading from the device.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

AudioSource::~AudioSource() {
    // The AudioSystem's destructor nulls this pointer in the sources it still lists, so either
    // side may be destroyed first.
    if (system_) system_->Remove(*this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!system_) {
        LogMisuse("Play on the audio source of '" + object().path() +
                      "' while it is disabled or inactive",
                  "activate it first");
        return;
    }
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    time_ = 0;
    state_ = State::Playing;
    StartOutput(false);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (system_) system_->Paused(*this);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    StartOutput(true);
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
    if (system_) system_->Halted(*this);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (system_) system_->VolumeChanged(*this);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (system_) system_->VolumeChanged(*this);
}

bool AudioSource::audible() const {
    return state_ == State::Playing && !mute_ && volume_ > 0 && system_ && !system_->muted();
}

void AudioSource::Advance(double seconds) {
    if (state_ != State::Playing || !clip_) return;
    time_ += seconds;
    const double length = clip_->length();
    if (time_ < length) return;
    // The remainder keeps a loop in step: a 2 s clip at 1.9 s advanced by 0.3 s continues from 0.2
    // s. A zero-length clip stops even when looping, since fmod by zero gives NaN.
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
        return;
    }
    Stop();
}

void AudioSource::StartOutput(bool resumed) {
    if (system_) system_->Started(*this, resumed);
}

void AudioSource::OnEnable() {
    system_ = AudioSystem::Of(engine());
    if (!system_) {
        LogMisuse(
            "an AudioSource on '" + object().path() + "' without an audio system",
            "install the simulation systems (SimulationSystems::Install) when making the engine");
        return;
    }
    system_->Add(*this);
    if (playOnAwake_) Play();
}

void AudioSource::OnApplicationPause(bool paused) {
    // A source paused by the game is left out, so returning to the foreground does not resume it.
    if (system_ && state_ == State::Playing) system_->AppPaused(*this, paused);
}

void AudioSource::OnDisable() {
    // Stops while system_ is still set, so the system can halt the channel before the pointer is
    // cleared.
    Stop();
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

}  // namespace qm
