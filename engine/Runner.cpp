/*
 * Reads the command line into options and plays the game by script, headless for a fixed time, or
 * in a window, giving the process its exit status. The runner owns the clock and the log capture,
 * while StartGame and StopGame make and destroy the engine, so a restart goes on with the same
 * clock. Frames come from RunFor with a fixed step or from WindowFrame with measured time. Script
 * lines and Perform share one table of commands, each with an optional check that runs before the
 * command itself.
 */
#include "engine/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/RenderSystem.h"
#include "engine/ScriptText.h"
#include "engine/SimulationSystems.h"
#include "engine/Text.h"

namespace qm {

namespace {

// A validator gives the text of the problem, or nothing when the line is fine.
std::optional<std::string> NoArgs(const ScriptLine& line) {
    if (!line.args.empty()) return line.command + " takes no arguments";
    return std::nullopt;
}

const char* kUsage =
    "usage: quillmoor [--headless] [--data-dir DIR] [--assets-dir DIR]\n"
    "                 [--clock 2026-03-01T10:00:00Z] [--seed N] [--script FILE]\n"
    "                 [--seconds S] [--speed X] [--demo]\n"
    "       quillmoor [--data-dir DIR] --export-save FILE | --import-save FILE\n";

}  // namespace

// Gives nothing when the run should not start, with the text to show in `error`; --help takes this
// way too. When an option is repeated, the last value wins.
std::optional<RunOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` on to the value, so the loop does not read it as an option. Whatever follows
        // is taken: "--data-dir --headless" names a folder called "--headless".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty value would quietly mean the default folder: the player's own save.
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty text";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--assets-dir") {
            auto v = value("--assets-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--assets-dir needs a folder, not an empty text";
                return std::nullopt;
            }
            o.assetsDir = *v;
        } else if (a == "--clock") {
            auto v = value("--clock");
            if (!v) return std::nullopt;
            auto t = DateTime::ParseIso8601(*v);
            if (!t) {
                error = "--clock needs an ISO 8601 instant such as 2026-03-01T10:00:00Z, not " + *v;
                return std::nullopt;
            }
            o.clockStart = t->WithKind(DateTimeKind::Utc);
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v->c_str(), &end, 10);
            // `end` stops at the first character that is no digit, so "12x" is refused. Empty text
            // needs its own test, since there `end` already points at the terminator.
            if (v->empty() || *end) {
                error = "--seed needs a whole number, not " + *v;
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            o.scriptPath = *v;
        } else if (a == "--seconds") {
            auto v = value("--seconds");
            if (!v) return std::nullopt;
            auto s = ParseFiniteNumber(*v);
            // Zero is allowed: a headless run then plays no frame, and a window run ends after its
            // first.
            if (!s || *s < 0) {
                error = "--seconds needs a number of seconds, not " + *v;
                return std::nullopt;
            }
            o.seconds = *s;
        } else if (a == "--speed") {
            auto v = value("--speed");
            if (!v) return std::nullopt;
            auto s = ParseFiniteNumber(*v);
            // Zero must be refused because the frame time is made from the speed, and RunFor
            // divides by it.
            if (!s || *s <= 0) {
                error = "--speed needs a positive number, not " + *v;
                return std::nullopt;
            }
            o.speed = *s;
        } else if (a == "--export-save" || a == "--import-save") {
            auto v = value(a.c_str());
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a file, not an empty text";
                return std::nullopt;
            }
            (a == "--export-save" ? o.exportSave : o.importSave) = *v;
            // Tested after either option is stored, so the order in which they are given does not
            // matter.
            if (!o.exportSave.empty() && !o.importSave.empty()) {
                error = "--export-save and --import-save cannot be given together";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            error = kUsage;
            return std::nullopt;
        } else if (a == "--demo") {
            o.extra.push_back(a);
        } else {
            error = "unknown option " + a + "\n" + kUsage;
            return std::nullopt;
        }
    }
    return o;
}

std::optional<double> Runner::ParseDuration(const std::string& text) {
    return ParseScriptDuration(text);
}

// Headless, --clock and --script each bring in the simulated clock; other runs follow the
// system's. Empty folders and a missing seed are filled in here, because StartGame uses them as
// they stand.
Runner::Runner(RunOptions options, GameSetup setup)
    : options_(std::move(options)), setup_(std::move(setup)) {
    log_ = std::make_unique<LogCapture>(true);
    // Game time for one frame: 1/60 s at speed 1, 1/30 s at speed 2.
    frameTime_ = options_.speed / 60.0;
    const bool simulated = options_.headless || options_.clockStart || !options_.scriptPath.empty();
    if (simulated) {
        DateTime start = options_.clockStart.value_or(SystemClock().UtcNow());
        auto sim = std::make_unique<SimulatedClock>(start, options_.localOffsetMinutes);
        // Keeps the simulated type at hand before ownership moves to the general clock pointer; it
        // stays null with the system clock, which is how other methods tell the two apart.
        simClock_ = sim.get();
        ownedClock_ = std::move(sim);
    } else {
        ownedClock_ = std::make_unique<SystemClock>();
    }
    clock_ = ownedClock_.get();
    if (options_.dataDir.empty()) options_.dataDir = AppPaths::DefaultDataDir();
    if (options_.assetsDir.empty()) options_.assetsDir = AppPaths::DefaultAssetsDir();
    // Headless runs default to a fixed seed so that they can be repeated. The chosen seed is
    // stored in the options, so a restart uses the same one.
    if (!options_.seed) options_.seed = options_.headless ? 1 : std::random_device{}();
    RegisterBuiltins();
}

Runner::~Runner() {
    // Members are destroyed only after this body, so the engine goes while the clock it was given
    // still exists.
    StopGame();
}

// Replaces a command already registered under the name, built-in ones included.
void Runner::RegisterCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void Runner::StartGame() {
    EngineConfig config;
    config.clock = clock_;
    config.seed = *options_.seed;
    config.paths = {options_.dataDir, options_.assetsDir};
    config.headless = options_.headless;
    // The new engine is built before the assignment destroys an old one. Callers therefore stop a
    // running game first, or two engines would exist at once and the old one's exit status would
    // be lost.
    engine_ = std::make_unique<Engine>(config);
    SimulationSystems::Install(*engine_);
    setup_(*engine_);
}

// Does nothing when no game is running, so every way out may call it.
void Runner::StopGame() {
    if (!engine_) return;
    engine_->Quit();
    // Must be read before the engine is destroyed. The highest status over all restarts is kept:
    // games ending with 0, 3 and 1 give 3.
    gameStatus_ = std::max(gameStatus_, engine_->exitStatus());
    engine_.reset();
}

void Runner::RunFor(double seconds, double frameTime) {
    if (!engine_) return;
    const double dt = frameTime > 0 ? frameTime : frameTime_;
    // Rounds to whole frames, so one second at 1/60 s is 60 frames even if the division lands just
    // below; 0.005 s rounds to none.
    const int64_t frames = static_cast<int64_t>(std::llround(seconds / dt));
    for (int64_t i = 0; i < frames && engine_ && !engine_->quitRequested(); ++i) {
        // When the events ask to stop, this frame still runs and the loop condition ends the run
        // after it.
        if (pumpEvents && !pumpEvents(*engine_)) engine_->Quit();
        engine_->Frame(dt);
    }
}

// Validators look only at the line, because a script is checked before any engine exists. The
// commands may then use the parsed values without testing them again. A trailing false marks a
// command that also works with no game running.
void Runner::RegisterBuiltins() {
    commands_["wait"] = {
        [](const ScriptLine& l) -> std::optional<std::string> {
            if (l.args.size() != 1) return "wait needs a number of seconds";
            auto d = ParseDuration(l.args[0]);
            if (!d || *d < 0) return "wait needs a number of seconds, not " + l.args[0];
            return std::nullopt;
        },
        [](Runner& r, const ScriptLine& l) { r.RunFor(*ParseDuration(l.args[0])); }};
    commands_["pause"] = {NoArgs, [](Runner& r, const ScriptLine&) { r.engine()->Pause(); }};
    commands_["resume"] = {NoArgs, [](Runner& r, const ScriptLine&) { r.engine()->Resume(); }};
    commands_["quit"] = {NoArgs, [](Runner& r, const ScriptLine&) { r.StopGame(); }};
    commands_["restart"] = {NoArgs,
                            [](Runner& r, const ScriptLine&) {
                                r.StopGame();
                                r.StartGame();
                            },
                            false};
    commands_["advance-clock"] = {
        [](const ScriptLine& l) -> std::optional<std::string> {
            if (l.args.size() != 1 || !ParseDuration(l.args[0]))
                return "advance-clock needs a duration such as 25h, 90m or -2h";
            return std::nullopt;
        },
        [](Runner& r, const ScriptLine& l) {
            // Depends on the runner, not on the line, so it is tested when the command runs.
            // Scripts always have the simulated clock; a window run that calls Perform may not.
            if (!r.simulatedClock()) throw ScriptFailure("advance-clock needs the simulated clock");
            r.simulatedClock()->Advance(*ParseDuration(l.args[0]));
        },
        false};
    commands_["expect-log"] = {
        [](const ScriptLine& l) -> std::optional<std::string> {
            if (l.rest.empty()) return "expect-log needs the text to look for";
            return std::nullopt;
        },
        [](Runner& r, const ScriptLine& l) {
            // Looks for the whole rest of the line, spaces included. The log capture belongs to
            // the runner, so a restart does not replace it.
            if (!r.log().Contains(l.rest))
                throw ScriptFailure("no log line contains \"" + l.rest + "\"");
        },
        false};
}

// Runs one command given as text, with the same checks a script line gets. Problems are thrown as
// ScriptFailure and the game is left running; the caller decides what follows.
void Runner::Perform(const std::string& text) {
    const ScriptLine line = ReadScriptLine(Trim(text), 0);
    auto it = commands_.find(line.command);
    if (it == commands_.end()) throw ScriptFailure("unknown command \"" + line.command + "\"");
    if (it->second.validate)
        if (auto problem = it->second.validate(line)) throw ScriptFailure(*problem);
    if (it->second.needsRunningGame && !engine_) throw ScriptFailure("the game is not running");
    it->second.run(*this, line);
}

// Gives 2 when the run cannot begin. A script without --headless needs a display as well, since
// the display is checked first.
int Runner::Run() {
    if (!options_.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::fprintf(stderr,
                         "quillmoor: no display to open a window on; run with --headless, or "
                         "under xvfb-run\n");
            return 2;
        }
    }
    if (!options_.scriptPath.empty()) return RunScript();
    return options_.headless ? RunHeadless() : RunWindow();
}

int Runner::RunHeadless() {
    StartGame();
    // A negative number of seconds means no limit was given; a headless run then plays one second.
    RunFor(options_.seconds >= 0 ? options_.seconds : 1.0);
    StopGame();
    return gameStatus_;
}

int Runner::RunWindow() {
    BeginWindow();
    while (WindowFrame()) {
        // Cap at 60 frames a second; a paused game wakes up only to look at its events. A
        // frame that showed nothing new waits for the player instead of sleeping blind, so a
        // touch is answered at once.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency_;
        // WindowFrame returned true, so the engine is still there.
        const double budget = engine_->paused() ? 0.05 : 1.0 / 60.0;
        if (spent < budget) {
            // Cut to whole milliseconds: a frame that took 10 ms of its 16.7 leaves a wait of 6.
            // With a null event, SDL leaves what arrived in the queue for the next pumpEvents.
            const int ms = static_cast<int>((budget - spent) * 1000.0);
            if (lastFrameShown_)
                SDL_Delay(static_cast<Uint32>(ms));
            else
                SDL_WaitEventTimeout(nullptr, ms);
        }
    }
    return EndWindow();
}

void Runner::BeginWindow() {
    StartGame();
    played_ = 0;
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    // Taken after StartGame, so that the time spent loading does not count towards the first
    // frame.
    frameStart_ = SDL_GetPerformanceCounter();
}

bool Runner::WindowFrame() {
    if (!engine_ || engine_->quitRequested()) return false;
    if (pumpEvents && !pumpEvents(*engine_)) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    // Real time is capped before the speed is applied, so a stall of two seconds at speed 2 moves
    // the game on by 0.2 s, not 4.
    const double dt =
        std::min(0.1, static_cast<double>(now - frameStart_) / frequency_) * options_.speed;
    frameStart_ = now;
    RenderSystem* render = RenderSystem::Of(*engine_);
    const int drawnBefore = render ? render->drawnFrames() : 0;
    engine_->Frame(dt);
    // The count rises only when something was drawn; RunWindow uses this to choose between
    // sleeping and waiting for an event.
    lastFrameShown_ = render && render->drawnFrames() != drawnBefore;
    played_ += dt;
    // Counts game time, so --seconds 10 at speed 2 lasts about five real seconds. A negative limit
    // never ends the run.
    return !(options_.seconds >= 0 && played_ >= options_.seconds) && !engine_->quitRequested();
}

int Runner::EndWindow() {
    StopGame();
    return gameStatus_;
}

// Gives 2 when the script cannot be read or a line is wrong, 1 when a line fails while running,
// and otherwise the game's own status.
int Runner::RunScript() {
    std::error_code ec;
    // Asked first because opening a folder as a stream can succeed on some systems. With `ec`, a
    // missing path does not throw and is reported by the open below.
    if (std::filesystem::is_directory(options_.scriptPath, ec)) {
        std::fprintf(stderr, "quillmoor: the script %s is a folder, not a file\n",
                     options_.scriptPath.c_str());
        return 2;
    }
    std::ifstream in(options_.scriptPath);
    if (!in) {
        std::fprintf(stderr, "quillmoor: cannot read the script %s\n", options_.scriptPath.c_str());
        return 2;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::vector<ScriptLine> lines = SplitScript(whole.str());
    // Checks the whole script before the game starts, so a mistake in the last line is found
    // before the first has changed anything.
    for (const ScriptLine& line : lines) {
        auto it = commands_.find(line.command);
        std::optional<std::string> problem;
        if (it == commands_.end())
            problem = "unknown command \"" + line.command + "\"";
        else if (it->second.validate)
            problem = it->second.validate(line);
        if (problem) {
            std::fprintf(stderr, "quillmoor: %s line %d: %s\n", options_.scriptPath.c_str(),
                         line.number, problem->c_str());
            return 2;
        }
    }
    // The wall clock must stay within the dates it can hold, or a stored date could not be
    // read back by the next start.
    if (simClock_) {
        const long double perSecond = DateTime::kTicksPerSecond;
        long double at = simClock_->UtcNow().Ticks() / perSecond;
        const long double last = DateTime::MaxValue().Ticks() / perSecond;
        for (const ScriptLine& line : lines) {
            if (line.command != "wait" && line.command != "advance-clock") continue;
            // The check above has passed, so the argument is there and can be parsed. The sum runs
            // on across restarts, as the clock does, and is tested after each line, so a later
            // step back cannot excuse an earlier overrun.
            at += *ParseDuration(line.args.at(0));
            if (at < 0 || at > last) {
                std::fprintf(stderr,
                             "quillmoor: %s line %d: %s takes the clock beyond the dates it can "
                             "hold (0001-01-01 to 9999-12-31)\n",
                             options_.scriptPath.c_str(), line.number, line.command.c_str());
                return 2;
            }
        }
    }

    StartGame();
    for (const ScriptLine& line : lines) {
        const Command& command = commands_[line.command];
        try {
            if (command.needsRunningGame && !engine_)
                throw ScriptFailure("the game is not running (it quit); use restart first");
            command.run(*this, line);
            // The game may have quit itself (its window closed): later lines see it gone.
            if (engine_ && engine_->quitRequested()) StopGame();
        } catch (const ScriptFailure& failure) {
            std::fprintf(stderr, "quillmoor: %s line %d: %s: %s\n", options_.scriptPath.c_str(),
                         line.number, line.command.c_str(), failure.what());
            // Ends the game in order, but its status is not used: a failed line gives 1.
            StopGame();
            return 1;
        } catch (const std::exception& error) {
            // A command that cannot be carried out (a file that cannot be written, ...) ends the
            // run like a failed expectation instead of taking the process down.
            std::fprintf(stderr, "quillmoor: %s line %d: %s failed: %s\n",
                         options_.scriptPath.c_str(), line.number, line.command.c_str(),
                         error.what());
            StopGame();
            return 1;
        }
    }
    // Does nothing if a line or the game itself already ended it; the status was kept then.
    StopGame();
    return gameStatus_;
}

}  // namespace qm
