/*
 * Holds the keys and values in a sorted map and moves them to and from a line-based text file.
 * Load parses the live file and falls back to the backup copy when the live one is missing or has
 * any problem; Save writes a temporary file, turns the old live file into the backup and renames
 * the new one into place. Two flags link them: dirty_ says the map differs from the file, so Save
 * has work to do, and liveGood_ says the file on disk may become the backup. The setters and
 * deletions change the map and raise dirty_, with no disk access.
 */
#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"

namespace qm {

namespace {

// One entry a line: `int<TAB>key<TAB>value` or `text<TAB>key<TAB>value`, with backslash escapes
// for backslash, tab, line feed and carriage return.
std::string Escape(std::string_view s) {
    // After escaping, raw tabs and line feeds in the file can only be separators, so Parse may
    // split on them before it unescapes. A key made of a, a tab and b is written as the four
    // characters a\tb.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses Escape. A backslash at the very end or before an unknown letter gives nullopt, so Parse
// rejects the line instead of guessing: a\tb gives a, tab, b, while a\x and a lone trailing
// backslash fail.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written; try again from the same
            // offset.
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept fewer bytes than asked, so the loop goes on from the first unwritten
        // one.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

namespace {

// Parse skips this like any line starting with '#', so rewording it does not make existing files
// unreadable.
constexpr std::string_view kHeader = "# Quillmoor preferences: kind<TAB>key<TAB>value\n";
// The last line of every file this store writes: a file without it was cut short.
constexpr std::string_view kTrailer = "# end\n";

struct Parsed {
    std::map<std::string, std::variant<int64_t, std::string>, std::less<>> values;
    std::vector<std::string> problems;  // one per unreadable line, and one for a cut end
};

// Never stops at a bad line: it collects what it can and lists the rest in `problems`. Load takes
// an empty list as proof that the file is whole.
Parsed Parse(const std::string& data, const std::string& path) {
    Parsed out;
    if (data.empty()) out.problems.push_back(path + " is empty");
    size_t start = 0;
    int lineNo = 0;
    bool trailer = false;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        const bool terminated = end != std::string::npos;
        if (!terminated) end = data.size();
        std::string line = data.substr(start, end - start);
        // For an unterminated last line this is one past the size, which ends the loop.
        start = end + 1;
        ++lineNo;
        // Set afresh for every line, so the trailer counts only as the very last line and with its
        // line feed: "# end" cut before the line feed, or followed by another line, fails.
        trailer = terminated && line + "\n" == kTrailer;
        if (line.empty() || line[0] == '#') continue;
        auto tab1 = line.find('\t');
        auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::optional<std::string> key, value;
        std::string kind = line.substr(0, tab1);
        // A line without its line feed may have lost the end of its value (12 left of 1234), so it
        // is refused even if it looks complete.
        if (tab2 != std::string::npos && terminated) {
            key = Unescape(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1));
            value = Unescape(std::string_view(line).substr(tab2 + 1));
        }
        bool ok = key && value;
        if (ok && kind == "int") {
            try {
                size_t used = 0;
                long long v = std::stoll(*value, &used);
                // stoll stops at the first character it cannot use: "12x" gives 12 with used 2 of
                // 3, and is refused. Empty or out-of-range text throws and lands in the catch
                // below.
                ok = used == value->size();
                if (ok) out.values[*key] = static_cast<int64_t>(v);
            } catch (const std::exception&) {
                ok = false;
            }
        } else if (ok && kind == "text") {
            out.values[*key] = *value;
        } else {
            ok = false;
        }
        if (!ok)
            out.problems.push_back("line " + std::to_string(lineNo) + " of " + path +
                                   " is unreadable and was skipped");
    }
    if (!data.empty() && !trailer) out.problems.push_back(path + " ends before its last line");
    return out;
}

// Separates two failures: nullopt with `unreadable` false means nothing was found at the path,
// with true that something is there but cannot be opened as a regular file.
std::optional<std::string> ReadWhole(const std::string& path, bool& unreadable) {
    unreadable = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string data;
    // Opening a directory as a stream can succeed on some systems, hence the extra check.
    if (in && std::filesystem::is_regular_file(path, ec)) {
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.good() || in.eof()) data = ss.str();
        return data;
    }
    unreadable = true;
    return std::nullopt;
}

}  // namespace

std::string Preferences::lastGoodPath() const {
    return path_.empty() ? std::string() : path_ + ".bak";
}

void Preferences::Load() {
    values_.clear();
    dirty_ = false;
    // Stays false on every path but a clean read of the live file, so the next Save cannot rename
    // a damaged file over the backup.
    liveGood_ = false;
    if (path_.empty()) return;
    bool unreadable = false;
    const std::optional<std::string> live = ReadWhole(path_, unreadable);
    std::optional<Parsed> parsed;
    if (live) parsed = Parse(*live, path_);
    if (parsed && parsed->problems.empty()) {
        values_ = std::move(parsed->values);
        liveGood_ = true;
        return;
    }
    // The live file is missing, cut short or garbage: the copy kept at the last save that
    // replaced a good file stands in for it.
    bool backupUnreadable = false;
    const std::string backupPath = lastGoodPath();
    if (const auto backup = ReadWhole(backupPath, backupUnreadable)) {
        Parsed old = Parse(*backup, backupPath);
        if (old.problems.empty() && (live || unreadable)) {
            Log::Warning("Preferences: " + path_ + " is damaged (" +
                         (parsed ? parsed->problems.front() : std::string("unreadable")) +
                         "); using the last good copy " + backupPath);
            values_ = std::move(old.values);
            dirty_ = true;  // the live file is written again at the next save
            return;
        }
        if (old.problems.empty()) {
            // A save cut between its two renames leaves only the copy.
            Log::Warning("Preferences: " + path_ + " is missing; using the last good copy " +
                         backupPath);
            values_ = std::move(old.values);
            dirty_ = true;
            return;
        }
    }
    if (unreadable) {
        Log::Error("Preferences: cannot read " + path_ + "; starting with no preferences");
        // dirty_ stays false, so Save leaves the unreadable file alone until a value changes.
        return;
    }
    if (!parsed) return;  // a first run
    for (const std::string& problem : parsed->problems) Log::Warning("Preferences: " + problem);
    Log::Warning("Preferences: " + path_ +
                 " is damaged and there is no last good copy; keeping what could be read");
    values_ = std::move(parsed->values);
    dirty_ = true;  // write a clean file at the next save
}

bool Preferences::Save() {
    if (path_.empty() || !dirty_) return true;
    std::ostringstream out;
    out << kHeader;
    // The map iterates in key order, so equal contents give the same bytes.
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int64_t>(&value))
            out << "int\t" << Escape(key) << '\t' << *i << '\n';
        else
            out << "text\t" << Escape(key) << '\t' << Escape(std::get<std::string>(value)) << '\n';
    }
    out << kTrailer;
    const std::string data = out.str();
    const std::string tmp = path_ + ".tmp";
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    // O_TRUNC discards a leftover from an interrupted save.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Preferences: cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the real name on an
    // incomplete file.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Kept because close may overwrite errno before the message is built.
    int err = errno;
    ::close(fd);
    if (!ok) {
        Log::Error("Preferences: cannot write " + tmp + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // The descriptor is closed and neither rename has run, so a throw here leaves the live file,
    // the backup and dirty_ as they were.
    if (beforeRename_) beforeRename_();
    // The file being replaced was read whole (or written by us): it becomes the last good
    // copy. A damaged one is never kept over a good copy.
    if (liveGood_ && std::rename(path_.c_str(), lastGoodPath().c_str()) != 0 && errno != ENOENT)
        Log::Warning("Preferences: cannot keep " + path_ +
                     " as the last good copy: " + std::strerror(errno));
    // Between the two renames no live file exists; Load covers a stop there by reading the backup.
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log::Error("Preferences: cannot replace " + path_ + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Reached only once the new file is in place; after a failed save dirty_ is still set and the
    // next Save tries again.
    dirty_ = false;
    liveGood_ = true;
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

int64_t Preferences::GetInt(std::string_view key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int64_t>(&it->second)) return *i;
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int64_t value) {
    auto it = values_.find(key);
    // Variants are equal only when they hold the same type, so setting 5 over the text "5" counts
    // as a change and replaces it.
    if (it != values_.end() && it->second == Value(value)) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    // Setting an equal text leaves dirty_ alone, which spares a rewrite of the file.
    if (it != values_.end() && it->second == Value(std::string(value))) return;
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

}  // namespace qm
