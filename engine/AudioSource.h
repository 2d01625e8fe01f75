#pragma once
// Plays one clip. The state machine is the same with or without sound: Play starts the clip
// from its start (a playing clip restarts; a paused one resumes from where it was paused),
// Pause keeps the position, UnPause resumes, Stop rewinds; the position advances with real
// (unscaled) frame time and a clip that does not loop stops at its end. In a window the
// AudioSystem's mixer makes it heard; headless runs are silent but record what would play.
//
// Disabling the source or deactivating its object stops it. While the app is in the background
// nothing is heard and no frames run, so the position waits too.

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace qm {

class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double time() const { return time_; }

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // A muted source keeps playing silently (its position moves on).
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Whether it plays when it becomes active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Playing, and heard: not muted, volume above 0, the audio system not muted.
    bool audible() const;

    // Moves the position on by `seconds` (the AudioSystem does this every frame).
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;
    // The app in the background: the sound stops coming out, the state stays as it was.
    void OnApplicationPause(bool paused) override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    void StartOutput(bool resumed);

    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    double time_ = 0;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = false;
    AudioSystem* system_ = nullptr;
    int channel_ = -1;  // mixer channel while heard in a window
};

}  // namespace qm
