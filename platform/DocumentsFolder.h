#pragma once
// The documents folder, where the settings panel writes and looks for save files a player
// keeps. It is the one given (the --documents-dir option; tests give a folder of their own),
// else $QM_DOCUMENTS_DIR, else `xdg-user-dir DOCUMENTS`, else ~/Documents when that folder
// exists, else the home folder itself.

#include <string>

#include "engine/Engine.h"
#include "platform/FolderOnce.h"

namespace qm {

// The documents folder as described above (`given` first when it is not empty).
std::string ResolveDocumentsFolder(const std::string& given);
// What `xdg-user-dir NAME` answers, trimmed; empty when it answers nothing or the home folder
// itself (its answer when the entry is not set).
std::string XdgUserDir(const std::string& name);

class DocumentsFolder : public EngineSystem {
public:
    explicit DocumentsFolder(FolderOnce folder) : folder_(std::move(folder)) {}
    static DocumentsFolder& Install(Engine& engine, std::string folder);
    // The desktop's documents folder (`given` first), found the first time it is asked for.
    static DocumentsFolder& InstallFound(Engine& engine, std::string given);
    // The installed folder; without one, the desktop's (resolved on each call).
    static std::string Of(Engine& engine);

    const std::string& folder() const { return folder_.get(); }

private:
    FolderOnce folder_;
};

}  // namespace qm
