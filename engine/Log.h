#pragma once
// The engine log: info, warning and error lines on standard error.
// Tests and play scripts install a capture to assert on exact texts.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink that sees every line after standard error has. Returns an id for RemoveSink.
    // Thread-safe: worker threads may log.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Silences standard error (tests that expect errors keep their output clean).
    static void SetEchoToStderr(bool echo);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives. Use in tests: `LogCapture log; ...;
// EXPECT_TRUE(log.Contains("..."))`. Silences standard error unless told otherwise.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line equals `text` exactly.
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sinkId_;
    bool restoreEcho_;
};

}  // namespace qm
