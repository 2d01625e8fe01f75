#include "engine/WindowEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qm {

#ifdef __linux__
namespace {
constexpr const char* kComposeCache = "XCOMPOSECACHE";
}  // namespace
#endif

WindowEnvironment::X11User WindowEnvironment::X11User::OfThisProcess() {
    X11User user;
#ifdef __linux__
    user.uid = getuid();
    user.euid = geteuid();
    user.gid = getgid();
    user.egid = getegid();
    if (const char* home = std::getenv("HOME")) user.home = home;
#endif
    return user;
}

WindowEnvironment::WindowEnvironment(const std::string& dataDir, const X11User& user) {
#ifdef __linux__
    if (std::getenv(kComposeCache) || !ComposeCacheHelps(user) || !SingleThreaded()) return;
    const std::string folder = OwnComposeCacheFolder(dataDir);
    if (!folder.empty()) setComposeCache_ = setenv(kComposeCache, folder.c_str(), 0) == 0;
#else
    (void)dataDir;
    (void)user;
#endif
}

WindowEnvironment::~WindowEnvironment() {
#ifdef __linux__
    // Still single-threaded: set and unset around SDL's video start, which starts no thread.
    if (setComposeCache_) unsetenv(kComposeCache);
#endif
}

bool WindowEnvironment::ComposeCacheHelps(const X11User& user) {
    // libX11 reads XCOMPOSECACHE only for a user who is neither root nor running setuid or
    // setgid, with a HOME; it looks in the system's cache folder only while the variable is
    // unset, and in `~/.compose-cache` when that folder exists.
    if (user.euid == 0 || user.uid != user.euid || user.gid != user.egid || user.home.empty())
        return false;
    std::error_code ec;
    if (fs::is_directory(user.systemCache, ec)) return false;
    return !fs::is_directory(fs::path(user.home) / ".compose-cache", ec);
}

std::string WindowEnvironment::OwnComposeCacheFolder(const std::string& dataDir) {
#ifdef __linux__
    if (dataDir.empty() || dataDir.find('=') != std::string::npos) return {};
    const fs::path folder = fs::path(dataDir) / "compose-cache";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {};
    // libX11 takes the folder only when it is its user's and nobody else can write to it; it
    // is made so here, through the folder itself (never through a link, so no other folder is
    // touched).
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    const bool own = fstat(fd, &st) == 0 && st.st_uid == geteuid() &&
                     ((st.st_mode & 07777) == 0700 || fchmod(fd, 0700) == 0);
    close(fd);
    return own ? folder.string() : std::string();
#else
    (void)dataDir;
    return {};
#endif
}

bool WindowEnvironment::SingleThreaded() {
#ifdef __linux__
    std::error_code ec;
    int threads = 0;
    for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
        ++threads;
    return !ec && threads == 1;
#else
    return false;
#endif
}

}  // namespace qm
