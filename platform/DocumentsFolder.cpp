/*
 * Chooses the documents folder by trying candidates in order: the given path, QM_DOCUMENTS_DIR,
 * the desktop's configured folder, Documents under the home folder, then home itself. An engine
 * system holds either a known folder or a FolderOnce wrapping that search.
 */
#include "platform/DocumentsFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/DesktopProcess.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

}  // namespace

std::string XdgUserDir(const std::string& name) {
    auto out = RunAndRead({"xdg-user-dir", name});
    if (!out) return {};
    std::string dir = *out;
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r' || dir.back() == ' '))
        dir.pop_back();
    const std::string home = Home();
    // xdg-user-dir prints the home folder when the name is not configured, so that answer counts
    // as none. Normalizing also matches spellings such as /home//a and /home/a.
    if (dir.empty() || dir == home ||
        fs::path(dir).lexically_normal() == fs::path(home).lexically_normal())
        return {};
    return dir;
}

std::string ResolveDocumentsFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("QM_DOCUMENTS_DIR"); env && *env) return env;
    if (std::string dir = XdgUserDir("DOCUMENTS"); !dir.empty()) return dir;
    const fs::path documents = fs::path(Home()) / "Documents";
    std::error_code ec;
    // The error_code form makes an unreadable path count as no folder instead of throwing.
    if (fs::is_directory(documents, ec)) return documents.string();
    return Home().empty() ? std::string(".") : Home();
}

DocumentsFolder& DocumentsFolder::Install(Engine& engine, std::string folder) {
    return engine.AddSystem(
        std::make_unique<DocumentsFolder>(FolderOnce::Known(std::move(folder))));
}

DocumentsFolder& DocumentsFolder::InstallFound(Engine& engine, std::string given) {
    return engine.AddSystem(std::make_unique<DocumentsFolder>(
        FolderOnce([given = std::move(given)] { return ResolveDocumentsFolder(given); })));
}

std::string DocumentsFolder::Of(Engine& engine) {
    // Without an installed system, each call repeats the whole search, which may start
    // xdg-user-dir.
    if (DocumentsFolder* d = engine.GetSystem<DocumentsFolder>()) return d->folder();
    return ResolveDocumentsFolder("");
}

}  // namespace qm
