#pragma once
// Runs the game: in a window, or headless with a fixed frame time, optionally driven by a play
// script (one command a line) as a player would. The runner owns the wall clock, so `restart`
// starts a fresh engine on the same data folder and clock, and `advance-clock` jumps it.
//
// Exit status: 0 done, 1 a failed expectation, 2 a usage error (bad option, malformed script,
// no display), or the status a game set for itself (Engine::setExitStatus; 3 when the save
// cannot be used) when the run otherwise ended well.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptText.h"

namespace qm {

struct RunOptions {
    bool headless = false;
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // empty: the default assets folder
    std::optional<DateTime> clockStart;
    int localOffsetMinutes = 0;  // of the simulated clock
    std::optional<uint64_t> seed;
    std::string scriptPath;
    double seconds = -1;             // headless run length without a script; < 0: one second
    double speed = 1;                // simulated seconds per frame time
    std::vector<std::string> extra;  // flags the game itself reads ("--demo")
    std::string exportSave;          // write the save into this file instead of playing
    std::string importSave;          // replace the save by this file instead of playing
};

// Parses the command line. Returns nothing (after printing why) on a usage error.
std::optional<RunOptions> ParseCommandLine(int argc, char** argv, std::string& error);

// A failed expectation in a play script.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Runner {
public:
    using GameSetup = std::function<void(Engine&)>;
    struct Command {
        // Checks a line before the script runs; returns an error text when it is malformed.
        std::function<std::optional<std::string>(const ScriptLine&)> validate;
        // Runs it; throws ScriptFailure for a failed expectation.
        std::function<void(Runner&, const ScriptLine&)> run;
        bool needsRunningGame = true;
    };

    Runner(RunOptions options, GameSetup setup);
    ~Runner();

    // Adds a play-script command (the UI layer adds tap, drag, screenshot, ...).
    void RegisterCommand(const std::string& name, Command command);
    int Run();

    Engine* engine() { return engine_.get(); }
    const RunOptions& options() const { return options_; }
    Clock& clock() { return *clock_; }
    SimulatedClock* simulatedClock() { return simClock_; }
    const LogCapture& log() const { return *log_; }
    // Frame time of one step: 1/60 s times the speed.
    double frameTime() const { return frameTime_; }

    // Runs frames for `seconds` of simulated time (only the clock moves while paused).
    // `frameTime` > 0 runs frames of that length instead of the run's own.
    void RunFor(double seconds, double frameTime = 0);
    // Runs one play-script line at once on the running game, as a script would (tools that
    // play the game use it). Throws ScriptFailure when the line is malformed or fails.
    void Perform(const std::string& line);
    // Starts a fresh engine on the same data folder and clock.
    void StartGame();
    // The window loop in three parts, for a host that owns the loop (a browser calls
    // WindowFrame from its animation callback): start the game, run one frame (false once
    // the game or the player ended it), stop the game and give the exit status.
    void BeginWindow();
    bool WindowFrame();
    int EndWindow();
    // Quits the running engine (a pause before exit) and frees it.
    void StopGame();

    // Runs before every frame in a window: pumps the window's events; returns false when the
    // player closed the window. Set by the display layer.
    std::function<bool(Engine&)> pumpEvents;

    // "25h", "1h30m", "-2d", "90s", "1.5h" or plain seconds.
    static std::optional<double> ParseDuration(const std::string& text);

private:
    int RunScript();
    int RunWindow();
    int RunHeadless();
    void RegisterBuiltins();

    RunOptions options_;
    GameSetup setup_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Clock> ownedClock_;
    Clock* clock_ = nullptr;
    SimulatedClock* simClock_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::map<std::string, Command> commands_;
    double frameTime_ = 1.0 / 60.0;
    int gameStatus_ = 0;       // the highest exit status a stopped game asked for
    uint64_t frameStart_ = 0;  // performance counter at the start of the last window frame
    double frequency_ = 1;
    double played_ = 0;            // seconds the window run has played
    bool lastFrameShown_ = false;  // the last window frame drew something new
};

}  // namespace qm
