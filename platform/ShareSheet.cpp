#include "platform/ShareSheet.h"

#include <filesystem>

#include "engine/Log.h"
#include "platform/DesktopProcess.h"

namespace qm {

ShareSheet* ShareSheet::Of(Engine& engine) {
    return engine.GetSystem<ShareSheet>();
}

ShareSheet& ShareSheet::Install(Engine& engine, std::unique_ptr<ShareSheet> sheet) {
    return engine.AddSystem(std::move(sheet));
}

std::vector<std::string> DesktopShareSheet::CommandFor(const ShareRequest& request) const {
    // An absolute path, so a file name that begins with "-" is never read as an option.
    return {opener_, std::filesystem::absolute(request.file).string()};
}

void DesktopShareSheet::Show(const ShareRequest& request) {
    if (!std::filesystem::exists(request.file)) {
        Log::Warning("Share: no file " + request.file);
        return;
    }
    if (!Launch(CommandFor(request))) Log::Warning("Share: cannot start " + opener_);
}

void LoggedShareSheet::Show(const ShareRequest& request) {
    Log::Info("Share: " + request.file);
}

}  // namespace qm
