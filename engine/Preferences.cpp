#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace qm {

namespace {

// One entry a line: `int<TAB>key<TAB>value` or `text<TAB>key<TAB>value`, with backslash escapes
// for backslash, tab, line feed and carriage return.
std::string Escape(std::string_view s) {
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
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

void Preferences::Load() {
    values_.clear();
    dirty_ = false;
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (std::filesystem::exists(path_, ec))
            Log::Error("Preferences: cannot read " + path_ + "; starting with no preferences");
        return;
    }
    std::string line;
    int lineNo = 0;
    int bad = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto tab1 = line.find('\t');
        auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::optional<std::string> key, value;
        std::string kind = line.substr(0, tab1);
        if (tab2 != std::string::npos) {
            key = Unescape(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1));
            value = Unescape(std::string_view(line).substr(tab2 + 1));
        }
        bool ok = key && value;
        if (ok && kind == "int") {
            try {
                size_t used = 0;
                long long v = std::stoll(*value, &used);
                ok = used == value->size();
                if (ok) values_[*key] = static_cast<int64_t>(v);
            } catch (const std::exception&) {
                ok = false;
            }
        } else if (ok && kind == "text") {
            values_[*key] = *value;
        } else {
            ok = false;
        }
        if (!ok) {
            ++bad;
            Log::Warning("Preferences: line " + std::to_string(lineNo) + " of " + path_ +
                         " is unreadable and was skipped");
        }
    }
    if (bad > 0) dirty_ = true;  // write a clean file at the next save
}

bool Preferences::Save() {
    if (path_.empty() || !dirty_) return true;
    std::ostringstream out;
    out << "# Quillmoor preferences: kind<TAB>key<TAB>value\n";
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int64_t>(&value))
            out << "int\t" << Escape(key) << '\t' << *i << '\n';
        else
            out << "text\t" << Escape(key) << '\t' << Escape(std::get<std::string>(value)) << '\n';
    }
    const std::string data = out.str();
    const std::string tmp = path_ + ".tmp";
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Preferences: cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) {
        Log::Error("Preferences: cannot write " + tmp + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (beforeRename_) beforeRename_();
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
    dirty_ = false;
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
    if (it != values_.end() && it->second == Value(std::string(value))) return;
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

}  // namespace qm
