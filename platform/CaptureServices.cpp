/*
 * Puts four services into an engine and gives the gallery and the GIF recorder one shared source
 * for the pictures folder, so both resolve it from the same lookup.
 */
#include "platform/CaptureServices.h"

#include <filesystem>
#include <memory>

#include "platform/Gallery.h"
#include "platform/GifRecorder.h"
#include "platform/Permissions.h"
#include "platform/ShareSheet.h"

namespace qm {

void InstallDesktopCaptureServices(Engine& engine, const std::string& picturesDir) {
    // Found when a picture or a GIF is first saved, not at every start.
    auto folder = std::make_shared<const FolderOnce>(
        [picturesDir] { return ResolvePicturesFolder(picturesDir); });
    RuntimePermissions::Install(engine, std::make_unique<DesktopPermissions>());
    Gallery::Install(engine, std::make_unique<DesktopGallery>(folder));
    if (engine.headless())
        ShareSheet::Install(engine, std::make_unique<LoggedShareSheet>());
    else
        ShareSheet::Install(engine, std::make_unique<DesktopShareSheet>());
    GifSettings gif;
    // The lambda holds its own reference to the shared folder and asks it only when run: with
    // /home/a/Pictures found, it yields /home/a/Pictures/Quillmoor.
    gif.foundFolder = std::make_shared<const FolderOnce>(
        [folder] { return (std::filesystem::path(folder->get()) / "Quillmoor").string(); });
    GifRecorder::Install(engine, std::make_unique<GifRecorder>(gif));
}

}  // namespace qm
