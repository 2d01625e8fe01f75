#pragma once
// Starting desktop helper programs without a shell: the program is looked up on PATH and
// every argument reaches it as one argument, whatever characters it holds.

#include <optional>
#include <string>
#include <vector>

namespace qm {

// Runs `argv` (argv[0] the program) to its end and returns what it wrote on standard output;
// nothing when it cannot start or exits with a failure.
std::optional<std::string> RunAndRead(const std::vector<std::string>& argv);
// Starts `argv` and lets it run on; it is reaped in the background. False when it cannot start.
bool Launch(const std::vector<std::string>& argv);

}  // namespace qm
