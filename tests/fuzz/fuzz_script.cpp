// The play-script reader: any text splits into numbered lines without a crash, and what it
// reads back holds: commands have no blanks, line numbers rise, durations and screen points
// are finite numbers.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ScriptText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int last = 0;
    for (const qm::ScriptLine& line : qm::SplitScript(text)) {
        if (line.number <= last || line.command.empty() || line.command[0] == '#') std::abort();
        if (line.command.find_first_of(" \t\n") != std::string::npos) std::abort();
        last = line.number;
        for (const std::string& arg : line.args)
            if (auto d = qm::ParseScriptDuration(arg); d && !std::isfinite(*d)) std::abort();
        if (auto points = qm::ParseScriptPoints(line.args)) {
            for (const qm::ScriptPoint& p : *points)
                if (p.name.empty() && (!std::isfinite(p.xy.x) || !std::isfinite(p.xy.y)))
                    std::abort();
        }
    }
    return 0;
}
