#pragma once
// App services a phone provides: where durable data lives, where the packaged assets are,
// reading a packaged file, opening a URL.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct AppPaths {
    std::string dataDir;    // persistent, writable; created at start
    std::string assetsDir;  // packaged, may be read-only

    // XDG data home + "/quillmoor" (or ~/.local/share/quillmoor).
    static std::string DefaultDataDir();
    // The build's or install's assets folder, found next to the executable.
    static std::string DefaultAssetsDir();
};

class App {
public:
    explicit App(AppPaths paths, bool headless);

    const AppPaths& paths() const { return paths_; }
    const std::string& dataDir() const { return paths_.dataDir; }
    const std::string& assetsDir() const { return paths_.assetsDir; }
    bool headless() const { return headless_; }

    // Synchronous read of a packaged file by its path under the assets folder; nothing when
    // the file is missing. The path may not leave the assets folder.
    std::optional<std::vector<unsigned char>> ReadPackagedFile(std::string_view relativePath) const;
    // Full path of a packaged file (for libraries that open files themselves).
    std::string PackagedPath(std::string_view relativePath) const;

    // Opens a link in the system browser (logged, not opened, in headless runs).
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    AppPaths paths_;
    bool headless_;
    std::vector<std::string> openedUrls_;
};

}  // namespace qm
