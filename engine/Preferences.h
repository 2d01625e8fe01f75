#pragma once
// The persistent key-value store: integers and texts by key, kept in one human-readable file
// in the data folder. Saving replaces the file atomically (temporary file, fsync, rename,
// fsync of the folder), so a crash at any moment leaves either the old or the new file; the
// file it replaces, when it was read whole, is kept beside it as the last good copy
// ("preferences.txt.bak"). The engine saves it at pause, resume and quit; nothing else needs
// to call Save.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

class Preferences {
public:
    // An empty path gives a store that lives in memory only (Save does nothing).
    explicit Preferences(std::string filePath = {});

    // Reads the file. A missing file is an empty store. A file that is empty, cut short (its
    // closing line missing) or holds unreadable lines is damaged: the last good copy is read
    // instead, with a warning; without one the readable lines are kept and the others
    // reported. Never throws.
    void Load();
    // Writes the file if anything changed since the last load or save. Returns false (and
    // logs) when the file could not be written; the previous file then stays intact.
    bool Save();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A key holding a text reads as the default through GetInt, and the other way round.
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
    void SetInt(std::string_view key, int64_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // From now on the store lives in memory only: Save writes nothing (a data folder that
    // cannot be written, where every save would fail).
    void StopSaving() { path_.clear(); }

    const std::string& filePath() const { return path_; }
    // The last good copy beside the file; empty for a store in memory.
    std::string lastGoodPath() const;
    bool dirty() const { return dirty_; }

    // Test seam: called after the temporary file is written and before it is renamed over the
    // real one. A test throws from it to simulate a crash mid-save.
    void SetBeforeRenameHook(std::function<void()> hook) { beforeRename_ = std::move(hook); }

private:
    using Value = std::variant<int64_t, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    std::string path_;
    bool dirty_ = false;
    bool liveGood_ = false;  // the file on disk was read whole or written by this store
    std::function<void()> beforeRename_;
};

}  // namespace qm
