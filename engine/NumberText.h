#pragma once
// Number text in the "C" form, whatever the process locale: the texts std::to_chars gives and
// std::from_chars reads, on every platform (the web toolchain's library has no floating-point
// to_chars / from_chars). Game code writes and reads floating-point text only through here.

#include <string>
#include <string_view>

namespace qm::NumberText {

// The shortest text that reads back as exactly `value`, fixed or scientific, whichever is
// shorter (fixed on a tie): "0.1", "100", "1e+22", "-0", "inf", "nan".
std::string Shortest(double value);
std::string Shortest(float value);

// `decimals` digits after the point, correctly rounded: Fixed(0.8155, 3) == "0.816" only when
// the binary value is above the half.
std::string Fixed(double value, int decimals);

// Reads the whole of `text` as a number ("-1.5", "2e3", ".5", "inf"); false (and `out` left
// as it was) when anything else is in it, including spaces, a leading '+', hex, or a value out
// of the type's range.
bool Read(std::string_view text, float& out);
bool Read(std::string_view text, double& out);

// The forms the library does not provide, built from printf and strtod alone. Above they are
// used where std::to_chars / std::from_chars do not take floating point; they are here so the
// tests hold them to the standard ones where both exist.
namespace portable {
std::string Shortest(double value);
std::string Shortest(float value);
bool Read(std::string_view text, float& out);
bool Read(std::string_view text, double& out);
}  // namespace portable

}  // namespace qm::NumberText
