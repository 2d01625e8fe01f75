#pragma once
// The error every failing database step raises: SQLite's own message and result code, plus the
// call stack captured where it was raised (the error log line shows it).

#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

class DatabaseError : public std::runtime_error {
public:
    // `message` is SQLite's text (sqlite3_errmsg) or ours; `code` an SQLite result code.
    DatabaseError(const std::string& message, int code);

    int code() const { return code_; }
    // The frames captured when the error was made, one per line, innermost first.
    const std::string& stackTrace() const { return stackTrace_; }

    // The current call stack as text, one frame per line (skipping `skip` innermost frames).
    static std::string CaptureStack(int skip = 1);

private:
    int code_;
    std::string stackTrace_;
};

}  // namespace qm
