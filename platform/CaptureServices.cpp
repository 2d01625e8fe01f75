#include "platform/CaptureServices.h"

#include <filesystem>
#include <memory>

#include "platform/Gallery.h"
#include "platform/GifRecorder.h"
#include "platform/Permissions.h"
#include "platform/ShareSheet.h"

namespace qm {

void InstallDesktopCaptureServices(Engine& engine, const std::string& picturesDir) {
    const std::string folder = ResolvePicturesFolder(picturesDir);
    RuntimePermissions::Install(engine, std::make_unique<DesktopPermissions>());
    Gallery::Install(engine, std::make_unique<DesktopGallery>(folder));
    if (engine.headless())
        ShareSheet::Install(engine, std::make_unique<LoggedShareSheet>());
    else
        ShareSheet::Install(engine, std::make_unique<DesktopShareSheet>());
    GifSettings gif;
    gif.folder = (std::filesystem::path(folder) / "Quillmoor").string();
    GifRecorder::Install(engine, std::make_unique<GifRecorder>(gif));
}

}  // namespace qm
