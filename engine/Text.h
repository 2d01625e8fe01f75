#pragma once
// Small text helpers the engine needs in several places.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

std::string ToLowerAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::vector<std::string> Split(std::string_view s, char separator);
std::string_view Trim(std::string_view s);

}  // namespace qm
