/*
 * Writes log lines to standard error and passes them to registered sinks. One mutex guards the
 * sink list, the id counter and the echo flag, while LogCapture guards its recorded lines with a
 * mutex of its own. A capture is itself a sink: it registers on construction, and on destruction
 * it unregisters and puts the echo flag back, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace qm {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids are not reused after removal, so a stale id cannot remove a newer sink.
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // fprintf needs a terminated string, which a string_view does not promise; the sinks take a
    // std::string as well.
    std::string line(text);
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(State().mutex);
        if (State().echo) {
            std::fprintf(stderr, "[%s] %s\n", ToString(level), line.c_str());
            std::fflush(stderr);
        }
        // Sinks are copied under the lock and called after it is released, so a sink may itself
        // log or add and remove sinks without deadlock. The map is ordered by id, so they run in
        // the order they were added.
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

LogCapture::LogCapture(bool echo) {
    {
        // This lock has to end before AddSink, which takes the same non-recursive mutex.
        std::lock_guard lock(State().mutex);
        restoreEcho_ = State().echo;
        State().echo = echo;
    }
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    Log::SetEchoToStderr(restoreEcho_);
}

std::vector<LogLine> LogCapture::Lines() const {
    // The result is a copy, so the caller can walk it while other threads go on logging.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Has(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](auto& l) { return l.text == text; });
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](auto& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](auto& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace qm
