#pragma once
// The text of a play script, read without an engine: lines split into a command and its
// arguments, and the forms arguments take (durations, screen points). The runner checks each
// line against its commands; this only reads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace qm {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // split on spaces
    std::string rest;               // everything after the command, trimmed
};

// Every line that is not blank or a "#" comment, numbered from 1 as in the file.
std::vector<ScriptLine> SplitScript(std::string_view text);
// One line, already trimmed, as line `number`: its command and arguments.
ScriptLine ReadScriptLine(std::string_view trimmed, int number);

// A whole text that is one finite number; nothing otherwise.
std::optional<double> ParseFiniteNumber(const std::string& text);

// "25h", "1h30m", "-2d", "90s", "1.5h" or plain seconds; nothing when it is none of these
// or not finite.
std::optional<double> ParseScriptDuration(const std::string& text);

// One end of a tap or drag: an object name, or a screen point.
struct ScriptPoint {
    std::string name;  // empty for a point
    Vec2 xy;
};
// Names and "X Y" pairs of finite numbers, in order; nothing when a number has no partner or
// is not finite.
std::optional<std::vector<ScriptPoint>> ParseScriptPoints(const std::vector<std::string>& args);

}  // namespace qm
