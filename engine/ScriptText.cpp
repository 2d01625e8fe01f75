/*
 * Turns script text into lines, words, numbers and points. SplitScript cuts the text and hands
 * each kept line to ReadScriptLine, whose args can then go to ParseScriptDuration or
 * ParseScriptPoints. Malformed durations and points come back as nullopt, not as exceptions, and
 * no state is kept between calls.
 */
#include "engine/ScriptText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Text.h"

namespace qm {

std::optional<double> ParseFiniteNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Stopping short of the end means trailing characters, as in "5x". A number too large for a
    // double becomes infinity and fails the second test.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

// Unlike ParseFiniteNumber, accepts "nan" and "inf", so that ParseScriptPoints refuses them as
// coordinates and does not take them for object names.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

std::vector<ScriptLine> SplitScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Counted before blank lines and comments are skipped, so the numbers match the file.
        ++number;
        std::string_view t = Trim(text.substr(start, end - start));
        start = end + 1;
        if (t.empty() || t[0] == '#') continue;
        lines.push_back(ReadScriptLine(t, number));
    }
    return lines;
}

ScriptLine ReadScriptLine(std::string_view trimmed, int number) {
    ScriptLine line;
    line.number = number;
    const size_t space = trimmed.find_first_of(" \t");
    line.command = std::string(trimmed.substr(0, space));
    if (space != std::string_view::npos) line.rest = std::string(Trim(trimmed.substr(space)));
    std::istringstream words(line.rest);
    for (std::string w; words >> w;) line.args.push_back(w);
    return line;
}

std::optional<double> ParseScriptDuration(const std::string& text) {
    if (auto plain = ParseFiniteNumber(text)) return plain;
    size_t i = 0;
    double sign = 1;
    // The sign covers the whole sum: "-1h30m" is -(3600 + 1800) = -5400.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    double total = 0;
    bool any = false;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
            ++i;
        // Each number needs a unit here, so "1h30" is refused, as is a unit without a number.
        if (start == i || i >= text.size()) return std::nullopt;
        auto number = ParseFiniteNumber(text.substr(start, i - start));
        if (!number) return std::nullopt;
        switch (text[i++]) {
            case 'd':
                total += *number * 86400;
                break;
            case 'h':
                total += *number * 3600;
                break;
            case 'm':
                total += *number * 60;
                break;
            case 's':
                total += *number;
                break;
            default:
                return std::nullopt;
        }
        any = true;
    }
    // Without any number and unit, as in "" or "-", there is no duration.
    if (!any || !std::isfinite(total)) return std::nullopt;
    return sign * total;
}

std::optional<std::vector<ScriptPoint>> ParseScriptPoints(const std::vector<std::string>& args) {
    std::vector<ScriptPoint> out;
    for (size_t i = 0; i < args.size();) {
        if (IsNumber(args[i])) {
            // A number must start a pair, so "10 Door" is refused.
            if (i + 1 >= args.size() || !IsNumber(args[i + 1])) return std::nullopt;
            // Converted before the finite check, because 1e99 fits a double but overflows a float.
            const Vec2 xy{std::strtof(args[i].c_str(), nullptr),
                          std::strtof(args[i + 1].c_str(), nullptr)};
            // A finger touches a real pixel: "nan", "inf" or 1e99 is no place on a screen.
            if (!std::isfinite(xy.x) || !std::isfinite(xy.y)) return std::nullopt;
            out.push_back({"", xy});
            i += 2;
        } else {
            out.push_back({args[i], {}});
            ++i;
        }
    }
    return out;
}

}  // namespace qm
