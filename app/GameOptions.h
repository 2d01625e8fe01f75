#pragma once
// The options the game binary reads itself, beside the runner's:
//   --ads MODE            the ads service: "desktop" (default, the on-screen test ad),
//                         or the scripted "fill", "none" and "fail-show"
//   --setting KEY=VALUE   overrides one deployment setting (see platform/DeploymentSettings.h)
//   --pictures-dir DIR    the pictures folder the gallery and the GIF captures use (tests
//                         give one of their own, so no run writes into the player's pictures)
//   --documents-dir DIR   the documents folder the settings panel exports saves into and
//                         imports them from (tests give one of their own)

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Engine;

struct GameOptions {
    std::string ads = "desktop";
    std::map<std::string, std::string> settings;
    std::string picturesDir;   // empty: the desktop's pictures folder
    std::string documentsDir;  // empty: the desktop's documents folder

    // Takes the game's options out of `args` (argv without the program name) and leaves the
    // rest in order. Returns nothing, with `error` set, on a malformed option.
    static std::optional<GameOptions> Take(std::vector<std::string>& args, std::string& error);

    // Adds the chosen ads service to `engine`.
    void InstallAds(Engine& engine) const;
    // Adds the gallery, share sheet, permissions, GIF recorder and documents folder to
    // `engine`.
    void InstallCapture(Engine& engine) const;
};

}  // namespace qm
