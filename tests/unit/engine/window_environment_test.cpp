// What the window's start sets in the environment for libX11: XCOMPOSECACHE, only where it
// helps, only in a folder of the process's own, and only while the start lasts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/WindowEnvironment.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qm {
namespace {

#ifdef __linux__

using X11User = WindowEnvironment::X11User;

// A temporary folder (a home, a data folder) and the player's XCOMPOSECACHE put back after.
class WindowEnvironmentTest : public ::testing::Test {
protected:
    // Only home is created, so every other path a test names under root_ is absent until that test
    // makes it.
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. A later process can
        // be given the same id, so whatever an earlier one left there is removed first.
        root_ = fs::temp_directory_path() / ("qm-window-env-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        // The value is copied into a string because the pointer from getenv may no longer hold
        // once the environment changes. An empty saved_ means the variable was not set, which
        // differs from set to an empty text.
        if (const char* v = std::getenv("XCOMPOSECACHE")) saved_ = v;
        unsetenv("XCOMPOSECACHE");
    }
    void TearDown() override {
        // Unset and set-but-empty are put back differently, so the process leaves with exactly the
        // environment it came with.
        if (saved_)
            setenv("XCOMPOSECACHE", saved_->c_str(), 1);
        else
            unsetenv("XCOMPOSECACHE");
        fs::remove_all(root_);
    }
    // A user libX11 would keep a compose cache for, with neither cache folder of its own.
    X11User Player() const {
        // The ids are fixed rather than read from the process, so results do not depend on who
        // runs the tests. Real and effective ids match, which rules out setuid and setgid, and
        // 1000 is not root.
        X11User user;
        user.uid = user.euid = user.gid = user.egid = 1000;
        user.home = (root_ / "home").string();
        user.systemCache = (root_ / "no-system-cache").string();
        return user;
    }
    static std::optional<std::string> Variable() {
        const char* v = std::getenv("XCOMPOSECACHE");
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    // lstat looks at a link itself, not at what it points to. The mask drops the file type and
    // keeps the permission bits; a path that is missing gives 0, which can't pass for 0700.
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        return lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    fs::path root_;
    std::optional<std::string> saved_;
};

TEST_F(WindowEnvironmentTest, TheCacheHelpsOnlyWhereLibX11WouldUseAFolderNamedForIt) {
    fs::create_directories(root_ / "system-cache");
    fs::create_directories(root_ / "home-with-cache" / ".compose-cache");
    struct Case {
        const char* what;
        // A plain function pointer can't capture, so the root folder is handed in as an argument.
        void (*change)(X11User&, const fs::path& root);
        bool helps;
    };
    const Case cases[] = {
        {"a player with no cache folder", [](X11User&, const fs::path&) {}, true},
        {"root", [](X11User& u, const fs::path&) { u.uid = u.euid = 0; }, false},
        {"setuid", [](X11User& u, const fs::path&) { u.euid = 1001; }, false},
        {"setgid", [](X11User& u, const fs::path&) { u.egid = 1001; }, false},
        {"no HOME", [](X11User& u, const fs::path&) { u.home.clear(); }, false},
        {"the system's cache folder",
         [](X11User& u, const fs::path& r) { u.systemCache = (r / "system-cache").string(); },
         false},
        {"~/.compose-cache",
         [](X11User& u, const fs::path& r) { u.home = (r / "home-with-cache").string(); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh player, so exactly one condition differs from the first
        // case, which helps.
        X11User user = Player();
        c.change(user, root_);
        EXPECT_EQ(WindowEnvironment::ComposeCacheHelps(user), c.helps) << c.what;
    }
}

TEST_F(WindowEnvironmentTest, TheFolderIsRefusedWhereItCannotBeTheProcesssOwn) {
    struct Case {
        const char* what;
        // Each case has its own folder, so what one prepares can't affect another.
        std::string dataDir;                    // under root_
        void (*prepare)(const fs::path& data);  // what is there before
        bool taken;
    };
    const bool isRoot = geteuid() == 0;
    const Case cases[] = {
        {"nothing there yet (the data folder neither)", "fresh/data", [](const fs::path&) {}, true},
        {"a folder anyone may write to", "open",
         [](const fs::path& d) {
             fs::create_directories(d / "compose-cache");
             // The mode is set by chmod because the one create_directories gives depends on the
             // umask. The call under test must then bring 0777 down to 0700.
             chmod((d / "compose-cache").c_str(), 0777);
         },
         true},
        {"a file of that name", "file",
         [](const fs::path& d) {
             fs::create_directories(d);
             std::ofstream(d / "compose-cache") << "x";
         },
         false},
        {"a link to a folder", "link",
         [](const fs::path& d) {
             fs::create_directories(d / "elsewhere");
             // Set outright so that the check after the loop can expect 0755 whatever the umask
             // is. If the link were followed and its target tightened, that check would find 0700.
             chmod((d / "elsewhere").c_str(), 0755);
             fs::create_directory_symlink(d / "elsewhere", d / "compose-cache");
         },
         false},
        {"an '=' in the path (libX11 cuts the variable there)", "a=b", [](const fs::path&) {},
         false},
    };
    for (const Case& c : cases) {
        const fs::path data = root_ / c.dataDir;
        c.prepare(data);
        const std::string folder = WindowEnvironment::OwnComposeCacheFolder(data.string());
        // A taken folder ends up existing with mode 0700 whether it was made by the call or was
        // there before. A refusal is an empty string, not an exception.
        if (c.taken) {
            EXPECT_EQ(folder, (data / "compose-cache").string()) << c.what;
            EXPECT_TRUE(fs::is_directory(folder)) << c.what;
            EXPECT_EQ(Mode(folder), 0700u) << c.what;
        } else {
            EXPECT_EQ(folder, "") << c.what;
        }
    }
    // The linked folder is left as it was.
    EXPECT_EQ(Mode(root_ / "link" / "elsewhere"), 0755u);
    EXPECT_EQ(WindowEnvironment::OwnComposeCacheFolder(""), "");
    if (isRoot) {
        // Another user's folder (only root can make one for someone else).
        const fs::path theirs = root_ / "theirs" / "compose-cache";
        fs::create_directories(theirs);
        // This must stop the test on failure: the folder would still belong to root, and the
        // refusal expected next would have no reason to happen.
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_EQ(WindowEnvironment::OwnComposeCacheFolder((root_ / "theirs").string()), "");
    }
}

TEST_F(WindowEnvironmentTest, TheVariableIsSetOnlyWhereUnsetAndOnlyWhileTheStartLasts) {
    struct Case {
        const char* what;
        const char* playersValue;  // XCOMPOSECACHE before, or nullptr
        bool root;
        bool anotherThread;
        bool set;
    };
    const Case cases[] = {
        {"unset for a player", nullptr, false, false, true},
        {"the player's own value", "/players/cache", false, false, false},
        {"root", nullptr, true, false, false},
        {"another thread running", nullptr, false, true, false},
    };
    // The variable is set or cleared anew in each pass, since the case before may have left a
    // player's value in it.
    for (const Case& c : cases) {
        if (c.playersValue)
            setenv("XCOMPOSECACHE", c.playersValue, 1);
        else
            unsetenv("XCOMPOSECACHE");
        X11User user = Player();
        // Root is only claimed in the user passed in; the process keeps its real ids.
        if (c.root) user.uid = user.euid = 0;
        const fs::path data = root_ / "data";
        // Removed in each pass, so the last check of the loop tells whether this case made the
        // folder.
        fs::remove_all(data);
        std::promise<void> stop;
        std::thread other;
        // The thread starts before the environment is built and blocks on the future, so it is
        // sure to be alive when the threads are looked at. Changing the environment while another
        // thread may read it is a data race, hence no variable in that case.
        if (c.anotherThread) other = std::thread([done = stop.get_future()] { done.wait(); });
        {
            // The inner block ends the object's life before the checks that follow, and while the
            // other thread is still waiting.
            const WindowEnvironment environment(data.string(), user);
            EXPECT_EQ(environment.setComposeCache(), c.set) << c.what;
            // Three outcomes: the process's own folder, the player's value untouched, or an empty
            // text for a variable that stays unset.
            const std::string expected =
                c.set ? (data / "compose-cache").string() : (c.playersValue ? c.playersValue : "");
            EXPECT_EQ(Variable().value_or(""), expected) << c.what;
        }
        // The promise has to be fulfilled before join, or join would wait for ever. Destroying a
        // std::thread that is still joinable would end the process.
        if (other.joinable()) {
            stop.set_value();
            other.join();
        }
        // Comparing optionals tells unset from empty, which the check inside the block does not.
        EXPECT_EQ(Variable(),
                  c.playersValue ? std::optional<std::string>(c.playersValue) : std::nullopt)
            << c.what << ": after";
        // The folder outlives the variable: it stays after the start, and is not made at all where
        // the variable was not set.
        EXPECT_EQ(fs::exists(data / "compose-cache"), c.set) << c.what;
    }
}

#endif  // __linux__

}  // namespace
}  // namespace qm
