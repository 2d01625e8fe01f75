#include "persistence/DatabaseError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Portability.h"

namespace qm {

namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0xaddr]"; show the function demangled when
// the symbol is known, the raw line otherwise.
std::string Readable(const char* raw) {
    std::string line(raw);
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return line;
    return line.substr(0, open + 1) + demangled.get() + line.substr(plus);
}

}  // namespace

DatabaseError::DatabaseError(const std::string& message, int code)
    : std::runtime_error(message), code_(code), stackTrace_(CaptureStack(2)) {}

std::string DatabaseError::CaptureStack(int skip) {
#if !QM_HAVE_BACKTRACE
    // No stack walk on this platform: the message and code still say what failed.
    (void)skip;
    (void)Readable;
    return std::string();
#else
    constexpr int kMaxFrames = 32;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::string out;
    for (int i = skip; i < count; ++i) {
        out += "  at ";
        out += symbols ? Readable(symbols.get()[i]) : std::string("?");
        if (i + 1 < count) out += '\n';
    }
    return out;
#endif
}

}  // namespace qm
