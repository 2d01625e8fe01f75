/*
 * Packs the live database and preferences into one checksummed file, and puts such a file back.
 * Parse splits a file into its parts and CheckDatabase judges the database bytes; Check stops
 * there, while Import goes on to back up and replace the current save. Export runs the other way:
 * Snapshot, the same database check, then header and payload written together. New content reaches
 * its place through WriteAtomically. Helpers report failure by an empty optional, false or a
 * non-empty text, which the public methods turn into a Result. Only the CRC table outlives a call.
 */
#include "persistence/SaveArchive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "persistence/DatabaseManager.h"

namespace fs = std::filesystem;

namespace qm {

namespace {

constexpr const char* kMagic = "Quillmoor save";
constexpr const char* kDbName = "QuillmoorDB.db";
constexpr const char* kPrefsName = "preferences.txt";

using Problem = SaveArchive::Problem;

// A caller that gives no problem reports CannotWrite, as Export does for each of its failures;
// refusals from Parse and CheckDatabase bring their own value.
SaveArchive::Result Fail(std::string message, Problem problem = Problem::CannotWrite) {
    return {false, std::move(message), problem, {}};
}

std::optional<std::string> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: an empty file makes the insertion above set the fail bit on
    // `ss`, yet it is a valid read that gives an empty string.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// Temporary file, fsync, rename, fsync of the folder: a crash leaves the old file or the new.
bool WriteAtomically(const fs::path& target, const std::string& bytes) {
    // The temporary file sits in the target's own folder because rename can only replace a file
    // atomically within one file system.
    const fs::path tmp = target.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // A single write may take fewer bytes than asked, so the loop goes on from `done` until
        // all are handed over.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // A bare file name has no parent path, so the current folder is the one to sync.
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Syncing the folder makes the rename itself durable. It is best effort: the new file is
    // already in place, so a failure here does not turn the result to false.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Closes its handle at scope end; a null handle is harmless. sqlite3_close refuses while
// statements or backups are unfinished, so the helpers below finish theirs before the Db goes
// away.
struct Db {
    sqlite3* h = nullptr;
    ~Db() { sqlite3_close(h); }
};

// Every row of a one-column statement.
std::vector<std::string> Column(sqlite3* h, const char* sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        out.push_back(std::string("error: ") + sqlite3_errmsg(h));
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        // A NULL value becomes empty text, so the result has one entry for each row.
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc != SQLITE_DONE) out.push_back(std::string("error: ") + sqlite3_errmsg(h));
    sqlite3_finalize(st);
    return out;
}

// Table name -> its column names, in order.
std::map<std::string, std::vector<std::string>> Schema(sqlite3* h) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& table :
         Column(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr) !=
            SQLITE_OK)
            continue;
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        auto& columns = out[table];
        while (sqlite3_step(st) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    return out;
}

// The game's own tables, as a fresh start creates them.
std::map<std::string, std::vector<std::string>> GameSchema() {
    // The expected layout is built from the statements in DatabaseManager rather than listed here,
    // so a table or column added there is at once required of save files too.
    Db db;
    sqlite3_open(":memory:", &db.h);
    for (std::string_view sql : DatabaseManager::SentenciasTablas())
        sqlite3_exec(db.h, std::string(sql).c_str(), nullptr, nullptr, nullptr);
    return Schema(db.h);
}

// A copy of a live database, write-ahead log included, as the bytes of one file.
std::optional<std::string> Snapshot(const fs::path& live, std::string& why) {
    // Two connections: the live file and an in-memory database that receives its pages. Both close
    // on every return path.
    Db src, mem;
    // Without the CREATE flag a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(live.c_str(), &src.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(src.h);
        return std::nullopt;
    }
    sqlite3_open(":memory:", &mem.h);
    sqlite3_backup* b = sqlite3_backup_init(mem.h, "main", src.h, "main");
    if (!b) {
        // A failed backup_init leaves its error on the destination connection, hence `mem` and not
        // `src`.
        why = sqlite3_errmsg(mem.h);
        return std::nullopt;
    }
    // -1 copies all remaining pages in one step, so anything but DONE, a locked source for
    // instance, is a failure; there is no retry.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errstr(rc);
        return std::nullopt;
    }
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns its own allocation, which is copied into `bytes` and then
    // released with sqlite3_free.
    unsigned char* data = sqlite3_serialize(mem.h, "main", &size, 0);
    if (!data) {
        why = "out of memory";
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    sqlite3_free(data);
    // The file stands alone: it says "no write-ahead log" (the game turns it back on at its
    // first connection), so a stale log beside it can never be replayed into it.
    if (bytes.size() >= 100) bytes[18] = bytes[19] = 1;
    return bytes;
}

// The result of reading a save file: its parts, or why it cannot be used.
struct Parsed {
    std::string database;
    std::optional<std::string> preferences;
    std::string error;
    Problem problem = Problem::Damaged;
};

// Checks the header line by line, then the sizes, then the checksum, and stops at the first
// failure with `error` set. `database` and `preferences` are filled only when everything matched,
// so callers must look at `error` first. The problem stays Damaged unless a branch sets another.
Parsed Parse(const std::string& file) {
    Parsed p;
    auto bytes = ReadAll(file);
    if (!bytes) {
        p.error = "cannot read " + file;
        p.problem = Problem::Unreadable;
        return p;
    }
    std::istringstream in(*bytes);
    std::string magic, formatLine, dbLine, prefsLine, crcLine, blank;
    if (!std::getline(in, magic) || magic != kMagic) {
        p.error = file + " is not a Quillmoor save";
        p.problem = Problem::NotASave;
        return p;
    }
    int format = 0;
    if (!std::getline(in, formatLine) ||
        std::sscanf(formatLine.c_str(), "format %d", &format) != 1) {
        p.error = file + " is cut short or damaged: its format line is missing";
        return p;
    }
    // The format is settled before the remaining header lines are read, since another format may
    // lay them out differently.
    if (format != SaveArchive::kFormat) {
        p.error = file + " is a save of format " + std::to_string(format) +
                  "; this game reads format " + std::to_string(SaveArchive::kFormat);
        p.problem = Problem::OtherFormat;
        return p;
    }
    unsigned long long dbSize = 0, prefsSize = 0;
    unsigned int crc = 0;
    bool hasPrefs = true;
    if (!std::getline(in, dbLine) || std::sscanf(dbLine.c_str(), "database %llu", &dbSize) != 1 ||
        !std::getline(in, prefsLine) || !std::getline(in, crcLine) ||
        std::sscanf(crcLine.c_str(), "crc32 %8x", &crc) != 1 || !std::getline(in, blank) ||
        !blank.empty()) {
        p.error = file + " is cut short or damaged: its header is incomplete";
        return p;
    }
    // "none" leaves prefsSize at 0 and `preferences` unset, whereas "preferences 0" gives an empty
    // but present file; Import deletes the file in the first case and writes it in the second.
    if (prefsLine == "preferences none")
        hasPrefs = false;
    else if (std::sscanf(prefsLine.c_str(), "preferences %llu", &prefsSize) != 1) {
        p.error = file + " is damaged: its header is unreadable";
        return p;
    }
    // The blank line was read up to its newline, so the position is the first payload byte. With
    // nothing after it `rest` is 0.
    const auto start = static_cast<unsigned long long>(in.tellg());
    const unsigned long long rest = bytes->size() - start;
    // Compared one size at a time: a sum of two sizes from the file could wrap round.
    if (dbSize > rest || prefsSize > rest - dbSize) {
        p.error = file + " is cut short: " + std::to_string(rest) + " bytes are there for " +
                  std::to_string(dbSize) + " + " + std::to_string(prefsSize);
        return p;
    }
    // For a header of 73728 and 412, `rest` must be exactly 74140: 74000 leaves 272 for the
    // preferences and was refused above as cut short, 74141 leaves 413 and is refused here.
    if (rest - dbSize > prefsSize) {
        p.error = file + " is damaged: it holds more than its header says";
        return p;
    }
    const std::string_view payload = std::string_view(*bytes).substr(start);
    // The checksum covers the database and preferences bytes only; the header lines are guarded by
    // the checks above.
    if (SaveArchive::Checksum(payload) != crc) {
        p.error = file + " is damaged: its checksum does not match";
        return p;
    }
    p.database = std::string(payload.substr(0, dbSize));
    if (hasPrefs) p.preferences = std::string(payload.substr(dbSize, prefsSize));
    return p;
}

// PRAGMA integrity_check and the game's tables, on the database bytes held in memory.
std::string CheckDatabase(const std::string& file, const std::string& bytes,
                          Problem* problem = nullptr) {
    // Returns empty text when the database passes. `problem` then still holds NotASave from the
    // last stage, so it means something only together with a non-empty text.
    if (problem) *problem = Problem::Damaged;
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0)
        return file + " is damaged: its database is not a SQLite database";
    Db db;
    sqlite3_open(":memory:", &db.h);
    // The buffer must come from SQLite's allocator because FREEONCLOSE hands it over: SQLite frees
    // it on close, and also when deserialize fails.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy) return "out of memory reading " + file;
    std::copy(bytes.begin(), bytes.end(), copy);
    if (sqlite3_deserialize(db.h, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK)
        return file + " is damaged: its database cannot be opened";
    // A sound database answers with exactly one row, "ok"; otherwise the rows describe the damage
    // and the first one goes into the message.
    const std::vector<std::string> check = Column(db.h, "PRAGMA integrity_check");
    if (check.size() != 1 || check[0] != "ok")
        return file + " is damaged: its database fails its integrity check (" +
               (check.empty() ? std::string("no answer") : check[0]) + ")";
    const auto have = Schema(db.h);
    // A sound database without the game's tables is someone else's.
    if (problem) *problem = Problem::NotASave;
    // The comparison goes one way: each game table and column must be there, while extra ones are
    // accepted. Column types and order are not compared.
    for (const auto& [table, columns] : GameSchema()) {
        auto it = have.find(table);
        if (it == have.end())
            return file + " is not a Quillmoor save: its database has no table " + table;
        for (const std::string& c : columns)
            if (std::find(it->second.begin(), it->second.end(), c) == it->second.end())
                return file + " is not a Quillmoor save: table " + table + " has no column " + c;
    }
    return {};
}

// The UTC time as in "20260301-100000", so names sort by time and do not shift with the time zone.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// `stem-STAMP.ext` in `dir`, with "-2", "-3"... when that name is taken.
fs::path FreeName(const fs::path& dir, const std::string& stem, const std::string& ext) {
    // A second backup within the same second becomes "QuillmoorDB-backup-20260301-100000-2.db".
    // The name is only looked up, not reserved.
    const std::string base = stem + "-" + Stamp();
    fs::path p = dir / (base + ext);
    for (int n = 2; fs::exists(p); ++n) p = dir / (base + "-" + std::to_string(n) + ext);
    return p;
}

// Reads the whole source into memory first, so an unreadable source leaves the destination
// untouched.
bool CopyFile(const fs::path& from, const fs::path& to) {
    auto bytes = ReadAll(from);
    return bytes && WriteAtomically(to, *bytes);
}

}  // namespace

// Table-driven, one lookup per byte, low bit first. The table is built once, on the first call.
uint32_t SaveArchive::Checksum(std::string_view bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Eight shifts, folding in the polynomial whenever a 1 drops out. For i = 128 seven
            // shifts bring the bit down to 1 and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
    // gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

SaveArchive::Result SaveArchive::Export(const std::string& dataDir, const std::string& file) {
    const fs::path live = fs::path(dataDir) / kDbName;
    if (!fs::exists(live)) return Fail("there is no save in " + dataDir + " to export");
    std::string why;
    auto database = Snapshot(live, why);
    if (!database) return Fail("cannot read the save in " + dataDir + ": " + why);
    // The check runs on the snapshot, the very bytes about to be written, so a damaged save is not
    // passed on as a good one.
    if (std::string bad = CheckDatabase(live.string(), *database); !bad.empty())
        return Fail("the save in " + dataDir + " is damaged and was not exported (" + bad + ")");
    std::optional<std::string> prefs;
    const fs::path prefsPath = fs::path(dataDir) / kPrefsName;
    if (fs::exists(prefsPath)) {
        prefs = ReadAll(prefsPath);
        if (!prefs) return Fail("cannot read " + prefsPath.string());
    }
    // The order matters: Parse cuts the payload at the database size and takes the rest as
    // preferences.
    const std::string payload = *database + prefs.value_or("");
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Checksum(payload));
    std::string out = std::string(kMagic) + "\nformat " + std::to_string(kFormat) + "\ndatabase " +
                      std::to_string(database->size()) + "\npreferences " +
                      (prefs ? std::to_string(prefs->size()) : std::string("none")) + "\ncrc32 " +
                      crc + "\n\n" + payload;
    if (!WriteAtomically(file, out)) return Fail("cannot write " + file);
    return {true, "save exported to " + file, Problem::None, {}};
}

SaveArchive::Result SaveArchive::Check(const std::string& file) {
    Parsed p = Parse(file);
    if (!p.error.empty()) return Fail(p.error, p.problem);
    Problem problem = Problem::None;
    if (std::string bad = CheckDatabase(file, p.database, &problem); !bad.empty())
        return Fail(bad, problem);
    return {true, file + " is a good save", Problem::None, {}};
}

// All checks come before the first change to the data folder. Then the order is backups, old log
// files, database, preferences.
SaveArchive::Result SaveArchive::Import(const std::string& dataDir, const std::string& file) {
    Parsed p = Parse(file);
    if (!p.error.empty()) return Fail(p.error, p.problem);
    Problem problem = Problem::None;
    if (std::string bad = CheckDatabase(file, p.database, &problem); !bad.empty())
        return Fail(bad, problem);

    const fs::path dir = dataDir;
    std::error_code ec;
    // The error code is not looked at here: if the folder cannot be made, writing the database
    // below fails and reports it.
    fs::create_directories(dir, ec);
    const fs::path live = dir / kDbName;
    const fs::path prefsPath = dir / kPrefsName;
    const std::string wal = live.string() + "-wal", shm = live.string() + "-shm";

    // The current save is kept first; without that copy nothing is replaced.
    std::string kept, keptDatabase;
    if (fs::exists(live)) {
        const fs::path backup = FreeName(dir, "QuillmoorDB-backup", ".db");
        std::string why;
        auto current = Snapshot(live, why);
        bool saved = current && WriteAtomically(backup, *current);
        // A save SQLite cannot read is kept as its files stand, log included.
        if (!saved)
            saved = CopyFile(live, backup) &&
                    (!fs::exists(wal) || CopyFile(wal, backup.string() + "-wal"));
        if (!saved)
            return Fail("cannot keep a copy of the current save in " + dataDir +
                        "; nothing changed");
        kept = backup.string();
        // `kept` grows into a phrase for the message and may name two files; `keptDatabase` stays
        // the bare database path that goes into the Result.
        keptDatabase = kept;
    }
    if (fs::exists(prefsPath)) {
        const fs::path backup = FreeName(dir, "preferences-backup", ".txt");
        if (!CopyFile(prefsPath, backup))
            return Fail("cannot keep a copy of " + prefsPath.string() + "; nothing changed");
        kept += (kept.empty() ? "" : " and ") + backup.string();
    }

    // The old log belongs to the old file: it goes before the new file takes the name.
    fs::remove(wal, ec);
    // Removing a file that does not exist is not an error, so a save without log files passes
    // straight through.
    fs::remove(shm, ec);
    if (!WriteAtomically(live, p.database))
        return Fail("cannot write " + live.string() +
                    (kept.empty() ? "" : "; the previous save is in " + kept));
    // The last good copy of the old preferences must not stand in for the imported ones.
    fs::remove(prefsPath.string() + ".bak", ec);
    if (p.preferences) {
        if (!WriteAtomically(prefsPath, *p.preferences))
            return Fail("cannot write " + prefsPath.string() + "; the previous save is in " + kept);
    } else {
        // The imported save had no preferences, so the old ones must not stay and mix with the new
        // database.
        fs::remove(prefsPath, ec);
    }
    return {true,
            "save imported from " + file +
                (kept.empty() ? std::string() : "; the previous save is kept in " + kept),
            Problem::None, keptDatabase};
}

}  // namespace qm
