/*
 * Works out where the data and assets folders are, reads packaged files and opens links. The two
 * defaults only build path strings; the constructor takes the chosen paths and creates the data
 * folder, and file reads start from the assets folder. Failures end in a log line or an empty
 * result, not in a stopped program.
 */
#include "engine/App.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace qm {

std::string AppPaths::DefaultDataDir() {
    // A variable that is set but empty counts as unset; an empty HOME would otherwise give
    // /.local/share/quillmoor.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quillmoor";
    return "quillmoor-data";
}

std::string AppPaths::DefaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // For /opt/q/bin/game the candidates are /opt/q/bin/assets, /opt/q/assets and
        // /opt/q/share/quillmoor/assets, and the first that is a directory wins.
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets",
                                          dir.parent_path() / "share" / "quillmoor" / "assets"}) {
            if (fs::is_directory(candidate, ec)) return candidate.string();
        }
    }
    return "assets";
}

App::App(AppPaths paths, bool headless) : paths_(std::move(paths)), headless_(headless) {
    if (paths_.dataDir.empty()) return;  // an in-memory run (tests, benchmarks)
    std::error_code ec;
    fs::create_directories(paths_.dataDir, ec);
    // The game looks at its data folder before it saves anything and tells the player.
    if (ec)
        Log::Warning("App: cannot create the data folder " + paths_.dataDir + ": " + ec.message());
}

std::string App::PackagedPath(std::string_view relativePath) const {
    return (fs::path(paths_.assetsDir) / fs::path(relativePath)).lexically_normal().string();
}

std::optional<std::vector<unsigned char>> App::ReadPackagedFile(
    std::string_view relativePath) const {
    // Normalizing first folds inner dots, so a/../b is read as b, while a/../../b becomes ../b and
    // is refused by its first component.
    fs::path rel = fs::path(relativePath).lexically_normal();
    if (rel.is_absolute() || (!rel.empty() && *rel.begin() == "..")) {
        Log::Warning("App: refused to read a packaged file outside the assets folder: " +
                     std::string(relativePath));
        return std::nullopt;
    }
    const fs::path path = fs::path(paths_.assetsDir) / rel;
    std::error_code ec;
    // A folder opens like a file here and then throws on the first read.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void App::OpenUrl(const std::string& url) {
    // Recorded before the headless check, so the list also holds links that were only logged or
    // that SDL failed to open.
    openedUrls_.push_back(url);
    if (headless_) {
        Log::Info("App: would open " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("App: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace qm
