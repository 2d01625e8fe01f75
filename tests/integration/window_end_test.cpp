// A window run that ends leaves its data folder whole, however little of the window it closes
// itself: the save closed (no log left beside it, passing SQLite's check) and every picture its
// first frame scaled kept, whole, for the next start.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string IntegrityOf(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return result;
}

// Runs the game in a window to its first frame and lets it end; its exit status.
int RunToFirstFrame(const fs::path& data, const std::string& err) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // SDL's offscreen driver opens a real window, drawn and shown, with no display server;
        // the game only asks that a display be named.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("DISPLAY", ":offscreen", 1);
        ::setenv("LC_ALL", "C", 1);
        if (!std::freopen(err.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
            ::_exit(126);
        ::execl(QM_BINARY, QM_BINARY, "--data-dir", data.c_str(), "--assets-dir", QM_ASSETS_DIR,
                "--clock", "2026-03-01T10:00:00Z", "--seconds", "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    if (::waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return -1;
    return WEXITSTATUS(raw);
}

// The kept scaled pictures in the data folder, by name; a file that is not a whole entry is
// a failure.
std::set<std::string> ScaledKept(const fs::path& data) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(data / "pixels")) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(e.path().extension(), ".argb") << name << " was left half written";
        if (name.find("-linear-") != std::string::npos) names.insert(name);
    }
    return names;
}

TEST(WindowEnd, AWindowRunLeavesItsSaveClosedAndItsFirstFrameKept) {
    const fs::path dir =
        fs::path(testing::TempDir()) / ("qm-window-end-" + std::to_string(::getpid()));
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string err = (dir / "stderr.txt").string();
    ASSERT_EQ(RunToFirstFrame(data, err), 0);
    EXPECT_FALSE(fs::exists(data / "QuillmoorDB.db-wal")) << "the save was not closed";
    EXPECT_EQ(IntegrityOf(data / "QuillmoorDB.db"), "ok");
    const std::set<std::string> first = ScaledKept(data);
    EXPECT_FALSE(first.empty());
    // The next start draws the same frame: it finds every copy kept and has none to add.
    ASSERT_EQ(RunToFirstFrame(data, err), 0);
    EXPECT_EQ(ScaledKept(data), first);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
