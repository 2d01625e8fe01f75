#include "engine/Locale.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/Text.h"

namespace qm {

namespace {
char gPinned = '\0';

// Languages whose usual decimal separator is a comma. Everything else (English, Japanese,
// Chinese, Korean, Arabic as written with Western digits, Hebrew, Thai, ...) uses a point.
constexpr std::array<std::string_view, 38> kCommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu",
    "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "lt",
    "lv", "mk", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl"};
constexpr std::array<std::string_view, 6> kMoreCommaLanguages = {"sq", "sr", "sv",
                                                                 "tr", "uk", "vi"};

const char* EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}
}  // namespace

char Locale::DecimalSeparatorOf(std::string_view localeName) {
    std::string lower = ToLowerAscii(localeName);
    std::string_view language = lower;
    size_t end = language.find_first_of("_-.@");
    if (end != std::string_view::npos) language = language.substr(0, end);
    for (auto l : kCommaLanguages)
        if (language == l) return ',';
    for (auto l : kMoreCommaLanguages)
        if (language == l) return ',';
    return '.';
}

char Locale::DecimalSeparator() {
    return gPinned ? gPinned : DecimalSeparatorOf(EnvironmentLocale());
}

void Locale::SetDecimalSeparator(char separator) {
    gPinned = separator;
}

std::string Locale::FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    char buffer[512];
    // The C library runs in the "C" locale here, so this always writes a point first.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    const char separator = DecimalSeparator();
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

}  // namespace qm
