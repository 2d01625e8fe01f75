#pragma once
// Runs the real game binary as a player's device would: a child process on a data folder of
// the test's own, headless, on the play scripts' clock and seed. Its standard error is kept in
// a file; the process can be waited for or killed outright.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

class GameProcess {
public:
    // Starts `binary --headless --data-dir DIR --assets-dir ASSETS --clock ... --seed 7
    // --script SCRIPT`; standard error goes to `errPath`.
    GameProcess(const std::string& binary, const std::string& dataDir, const std::string& assets,
                const std::string& script, const std::string& errPath)
        : errPath_(errPath) {
        std::vector<std::string> args = {
            binary,    "--headless",           "--data-dir", dataDir, "--assets-dir", assets,
            "--clock", "2026-03-01T10:00:00Z", "--seed",     "7",     "--script",     script};
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_WRONLY);
            if (err >= 0) ::dup2(err, 2);
            if (null >= 0) ::dup2(null, 1);
            ::setenv("LC_ALL", "C", 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !done_) Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        if (done_) return status_;
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        done_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
    }
    // True once the process has ended (without waiting for it).
    bool Ended() {
        if (done_) return true;
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
        done_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return true;
    }
    // SIGKILL: no pause, no quit, no flush; what is on disk is all that is left.
    void Kill() {
        if (!done_) ::kill(pid_, SIGKILL);
        Wait();
    }
    std::string Stderr() const {
        std::ifstream in(errPath_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::string errPath_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = -1;
};

}  // namespace qm::test
