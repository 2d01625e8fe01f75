#pragma once
// What libX11 reads from the environment while SDL starts its video, set only for that start.
//
// libX11 compiles the locale's compose table (over 5 000 sequences, some 7-12 ms here) every
// time SDL opens the input method at the start of its video, unless it finds a compiled copy in
// a cache folder: the system's (`/var/cache/libx11/compose`, which few systems have), the one
// named by XCOMPOSECACHE, or `~/.compose-cache` when that folder exists. Where the player named
// none and neither exists, XCOMPOSECACHE names the data folder's `compose-cache/` while the
// video starts; libX11 writes its copy there once (and again when the table is newer or the
// copy a day old) and maps it on later starts. libX11 uses no such folder for root, for a
// setuid or setgid program or without HOME; then nothing is set.
//
// The variable is set and unset again only while the process has a single thread, since
// setenv and unsetenv change the environment under any thread reading it with getenv (glibc
// may free the array a reader is walking). The window opens before the game starts any thread
// of its own (the sound device, picture decoders, the cache writers), and SDL's video start
// starts none, so in practice the check passes; a process that already has threads keeps its
// environment as it is and compiles the table as before. It is unset once SDL's video has
// started, so nothing the game runs later (a browser opened for a link) inherits it.
// Elsewhere than Linux nothing is set.

#include <string>

namespace qm {

class WindowEnvironment {
public:
    // What libX11 looks at before it uses a compose cache folder.
    struct X11User {
        unsigned uid = 0, euid = 0, gid = 0, egid = 0;
        std::string home;  // empty: no HOME
        std::string systemCache = "/var/cache/libx11/compose";
        static X11User OfThisProcess();
    };

    explicit WindowEnvironment(const std::string& dataDir,
                               const X11User& user = X11User::OfThisProcess());
    ~WindowEnvironment();
    WindowEnvironment(const WindowEnvironment&) = delete;
    WindowEnvironment& operator=(const WindowEnvironment&) = delete;

    // Whether this one set XCOMPOSECACHE (and unsets it when it goes).
    bool setComposeCache() const { return setComposeCache_; }

    // Whether libX11 would use a folder named by XCOMPOSECACHE for `user`, and would compile
    // the table without it (no system or home cache folder).
    static bool ComposeCacheHelps(const X11User& user);
    // `dataDir`'s `compose-cache/`, made if missing and kept to its owner's eyes (mode 0700),
    // or empty where it cannot be this process's own: not a folder of its own (a file, a
    // symbolic link, another user's folder), or a path libX11 would misread (it cuts the
    // variable at '=').
    static std::string OwnComposeCacheFolder(const std::string& dataDir);
    // Whether the process runs no thread but the calling one (false when it cannot tell).
    static bool SingleThreaded();

private:
    bool setComposeCache_ = false;
};

}  // namespace qm
