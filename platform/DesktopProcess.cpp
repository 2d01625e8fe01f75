#include "platform/DesktopProcess.h"

#ifdef __EMSCRIPTEN__

namespace qm {

// A browser page starts no programs: every helper is missing, as on a desktop without it.
std::optional<std::string> RunAndRead(const std::vector<std::string>&) {
    return std::nullopt;
}

bool Launch(const std::vector<std::string>&) {
    return false;
}

}  // namespace qm

#else

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace qm {

namespace {

// The pointers borrow from `args`, which must outlive the result. The closing nullptr marks the
// end of the list for posix_spawnp.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> v;
    for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

}  // namespace

std::optional<std::string> RunAndRead(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order added: the pipe's write end becomes its
    // standard output first, and only then are both original descriptors closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    std::vector<char*> args = Argv(argv);
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the loop: read returns 0 only when no write end is
    // open, so keeping it would block forever.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    // Waiting comes after reading, since a child with more output than the pipe holds cannot exit
    // until someone drains it.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

bool Launch(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    pid_t pid = 0;
    std::vector<char*> args = Argv(argv);
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace qm

#endif
