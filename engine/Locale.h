#pragma once
// The device's number conventions. On a phone this is the system's region setting; on the
// desktop it comes from the environment (LC_ALL, then LC_NUMERIC, then LANG), so it works even
// where no locale data is installed. Texts the game stores and parses itself in a fixed form
// (colour text, dates in preferences) never use it. Tests pin it with SetDecimalSeparator.

#include <string>
#include <string_view>

namespace qm {

class Locale {
public:
    // The decimal separator of the current locale ('.' or ',').
    static char DecimalSeparator();
    // The separator that a locale name such as "es_ES.UTF-8", "de-DE" or "C" uses.
    static char DecimalSeparatorOf(std::string_view localeName);
    // Pins the separator (tests, or a setting); '\0' goes back to the environment.
    static void SetDecimalSeparator(char separator);
    // Writes `value` with exactly `decimals` digits after the separator and no group separators.
    static std::string FormatFixed(double value, int decimals);
};

}  // namespace qm
