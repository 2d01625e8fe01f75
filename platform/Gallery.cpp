/*
 * Chooses the folder for pictures and writes image bytes into an album folder inside it. A save
 * checks both names, makes the album folder, writes a partial file and renames that to the final
 * name, so the target changes only after the whole write has succeeded.
 */
#include "platform/Gallery.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "platform/DocumentsFolder.h"
#include "platform/ScreenCapture.h"

namespace qm {

namespace fs = std::filesystem;

std::string ResolvePicturesFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("QM_PICTURES_DIR"); env && *env) return env;
    if (std::string dir = XdgUserDir("PICTURES"); !dir.empty()) return dir;
    const char* home = std::getenv("HOME");
    // With HOME unset this is the relative path "Pictures", which resolves against the working
    // directory.
    return (fs::path(home ? home : "") / "Pictures").string();
}

Gallery* Gallery::Of(Engine& engine) {
    return engine.GetSystem<Gallery>();
}

Gallery& Gallery::Install(Engine& engine, std::unique_ptr<Gallery> gallery) {
    return engine.AddSystem(std::move(gallery));
}

namespace {

// One entry of a folder: not empty, no '/', neither "." nor "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

bool DesktopGallery::SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                        const std::string& fileName) {
    // The album and file names are the game's own; a name that would leave the pictures folder
    // or the album folder is refused.
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Log::Error("Gallery: refused file name " + album + "/" + fileName);
        return false;
    }
    const fs::path dir = fs::path(folder()) / album;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path target = dir / fileName;
    // The partial file sits in the album folder itself, so the rename stays on one filesystem.
    // "cat.png" is first written as ".cat.png.part".
    const fs::path partial = dir / ("." + fileName + ".part");
    // `ec` still holds the result of create_directories: when the folder could not be made, no
    // write is tried. A folder that already exists is no error.
    if (ec || !WriteFileBytes(partial.string(), bytes)) {
        Log::Error("Gallery: cannot write " + target.string());
        fs::remove(partial, ec);
        return false;
    }
    // A picture already saved under this name is replaced.
    fs::rename(partial, target, ec);
    if (ec) {
        Log::Error("Gallery: cannot write " + target.string());
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace qm
