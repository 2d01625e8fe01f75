#pragma once
// A sound: its file and length. The samples themselves are decoded by the AudioSystem's mixer
// when the game runs in a window; headless runs only read the length from the file's header,
// so a silent run still knows when a clip ends.

#include <memory>
#include <string>
#include <string_view>

namespace qm {

class AudioClip {
public:
    // Reads a WAV or Ogg Vorbis file's header. nullptr (with an error in the log) when the file
    // is missing or not one of those.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string name);
    // A clip with no file (tests, placeholders): silent everywhere, `seconds` long.
    static std::shared_ptr<AudioClip> Silent(std::string name, double seconds);

    AudioClip(std::string name, std::string path, double seconds)
        : name_(std::move(name)), path_(std::move(path)), length_(seconds) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }  // empty for a silent clip
    double length() const { return length_; }

private:
    std::string name_;
    std::string path_;
    double length_;
};

}  // namespace qm
