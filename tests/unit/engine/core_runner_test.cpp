// The runner and its play scripts: restart keeps the data folder, advance-clock jumps the
// wall clock, malformed lines and failed expectations end the run with their status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runner.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Counts the starts of the game in the preferences and says when and how often it ran.
class RunCounter final : public Component {
public:
    // The count goes through the preferences, so a start after a restart logs "run 2" when the
    // earlier value was kept; a missing key reads as 0, which makes the first start run 1. The
    // scripts' expect-log lines match this text, so its wording and time format must stay in step
    // with them.
    void Start() override {
        auto& prefs = engine().preferences();
        int64_t runs = prefs.GetInt("runs") + 1;
        prefs.SetInt("runs", runs);
        Log::Info("run " + std::to_string(runs) + " at " +
                  engine().clock().UtcNow().Format("yyyy-MM-dd HH:mm:ss"));
    }
    void OnApplicationPause(bool paused) override { Log::Info(paused ? "paused" : "resumed"); }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("qm-runner"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Clearing the data folder here lets several scripts in one test each begin at run 1. It
    // happens once, before the runner starts, so a restart inside a script still finds what the
    // first run saved.
    int RunScript(const std::string& text) {
        std::filesystem::remove_all(dir + "/data");
        std::string path = dir + "/play.qms";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the runner opens it.
        std::ofstream(path) << text;
        RunOptions options;
        options.headless = true;
        options.dataDir = dir + "/data";
        options.assetsDir = dir;
        // A fixed start makes the logged times exact, so they can be compared as text.
        options.clockStart = DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
        options.scriptPath = path;
        Runner runner(options, [](Engine& e) {
            e.RegisterScene(1, "castle",
                            [](Engine& s) { s.CreateObject("game").AddComponent<RunCounter>(); });
            e.LoadSceneNow(1);
        });
        return runner.Run();
    }
    std::string dir;
};

// The clock is moved between quit and restart, so the second start is the first to see the jump.
// RunCounter logs in Start, before the closing half second of waiting, which is why the time ends
// in 03.
TEST_F(RunnerTest, RestartKeepsTheDataFolderAndAdvanceClockJumpsTheWallClock) {
    LogCapture log;
    int status = RunScript(
        "# a day away from the castle\n"
        "wait 1\n"
        "pause\n"
        "wait 2\n"
        "resume\n"
        "quit\n"
        "advance-clock 25h\n"
        "restart\n"
        "wait 0.5\n"
        "expect-log run 2 at 2026-03-02 11:00:03\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.Has("run 1 at 2026-03-01 10:00:00"));
    EXPECT_TRUE(log.Has("run 2 at 2026-03-02 11:00:03"))
        << "the clock moved with the 3 simulated seconds, the pause included, then 25 h";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Status 2 stands for a line that cannot be carried out as written: an unknown command, a bad
// argument or a time the clock cannot hold. Status 1 is for well-formed lines that fail, such as
// an unmet expectation or a wait after quit with no game running.
TEST_F(RunnerTest, FailuresEndTheRunWithTheirStatus) {
    struct Case {
        const char* script;
        int status;
    };
    // The limit applies to the resulting time, not to the size of one jump. 60000000h is about
    // 6845 years and lands near 8870, which is accepted; 10000000h more, about 1141 years, passes
    // 9999 and fails. Going back 30000000h, about 3422 years, falls before year 1.
    const Case cases[] = {
        {"wait 1\nexpect-log run 7\n", 1},
        {"wait\n", 2},
        {"wait soon\n", 2},
        {"wait 1\nfly to the moon\n", 2},
        {"advance-clock tomorrow\n", 2},
        {"pause now\n", 2},
        {"quit\nwait 1\n", 1},
        {"wait 1h\nadvance-clock -2d\nquit\nrestart\nexpect-log run 2\n", 0},
        // The clock holds the years 1 to 9999 (the run starts in 2026).
        {"advance-clock 99999999999h\n", 2},
        {"advance-clock 70000000h\n", 2},
        {"advance-clock 60000000h\nwait 1\nadvance-clock 10000000h\n", 2},
        {"advance-clock -30000000h\n", 2},
        {"advance-clock 60000000h\nexpect-log run 1\n", 0},
    };
    for (const Case& c : cases) {
        LogCapture quiet;
        EXPECT_EQ(RunScript(c.script), c.status) << c.script;
    }
}

// The options are built by hand because the extra command has to be registered between
// constructing the runner and calling Run, which RunScript does in one go.
TEST_F(RunnerTest, ACommandThatThrowsEndsTheRunWithoutTakingTheProcessDown) {
    std::ofstream(dir + "/play.qms") << "wait 1\nboom\nwait 1\n";
    RunOptions options;
    options.headless = true;
    options.dataDir = dir + "/data";
    options.assetsDir = dir;
    options.scriptPath = dir + "/play.qms";
    Runner runner(options, [](Engine& e) {
        e.RegisterScene(1, "castle", [](Engine& s) { s.CreateObject("game"); });
        e.LoadSceneNow(1);
    });
    runner.RegisterCommand("boom", {nullptr, [](Runner&, const ScriptLine&) {
                                        throw std::runtime_error("disk full");
                                    }});
    LogCapture quiet;
    // The command is known and its line is well formed, so the exception counts as a failed run,
    // 1, and not as a usage error, 2.
    EXPECT_EQ(runner.Run(), 1);
}

TEST_F(RunnerTest, AScriptThatIsAFolderIsAUsageError) {
    // The path exists, so a plain existence check would let it through; it has to be refused
    // because it cannot be read as a script.
    std::filesystem::create_directories(dir + "/scripts.qms");
    RunOptions options;
    options.headless = true;
    options.dataDir = dir + "/data";
    options.assetsDir = dir;
    options.scriptPath = dir + "/scripts.qms";
    Runner runner(options, [](Engine& e) {
        e.RegisterScene(1, "castle", [](Engine& s) { s.CreateObject("game"); });
        e.LoadSceneNow(1);
    });
    EXPECT_EQ(runner.Run(), 2);
}

TEST(CommandLineTest, EmptyFoldersAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
        {{"--assets-dir", ""}, "--assets-dir needs a folder, not an empty text"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless", "--data-dir", "/tmp/q"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"quillmoor"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings in words, so that vector must be complete before this
        // loop and must not change until parsing is done.
        for (std::string& w : words) argv.push_back(w.data());
        std::string error;
        const auto options = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
        // Options and error text exclude each other: a refused command line gives no options and a
        // message, an accepted one leaves the message empty.
        EXPECT_EQ(options.has_value(), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Parts add up, so 1h30m is 3600 + 1800 = 5400 seconds, and a bare number counts as seconds. A
// unit without a number, an unknown unit and an empty text give no value, which keeps them apart
// from a valid zero.
TEST(DurationTest, ParsesTheUnitsScriptsUse) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {{"25h", 90000},    {"90m", 5400},       {"1h30m", 5400},
                          {"-2h", -7200},    {"1.5s", 1.5},       {"2d", 172800},
                          {"3", 3},          {"h", std::nullopt}, {"5x", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Runner::ParseDuration(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace qm
