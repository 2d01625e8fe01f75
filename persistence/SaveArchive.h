#pragma once
// A whole save in one file a player can keep: the game database and the preferences, behind a
// short text header with the format version, the sizes and a CRC-32 of what follows.
//
//   Quillmoor save
//   format 1
//   database 73728
//   preferences 412            ("none" when the data folder had no preferences file)
//   crc32 1a2b3c4d
//   <blank line><database bytes><preferences bytes>
//
// The database is taken through SQLite's backup API, so commits still in the write-ahead log
// are in the copy. Importing checks everything (header, version, sizes, checksum, PRAGMA
// integrity_check, the game's tables and columns) before it touches the data folder; then it
// keeps the current save beside itself ("QuillmoorDB-backup-20260301-100000.db",
// "preferences-backup-20260301-100000.txt") and puts the imported one in place. Neither
// operation may run while a game has the data folder open.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class SaveArchive {
public:
    static constexpr int kFormat = 1;

    // Why a file was refused or an operation failed, for a player-facing text.
    enum class Problem { None, Unreadable, NotASave, OtherFormat, Damaged, CannotWrite };

    struct Result {
        bool ok = false;
        std::string message;  // what was done, or why nothing was
        Problem problem = Problem::None;
        std::string kept;  // after an import: where the previous database was kept
    };

    // Writes the save of `dataDir` into `file` (replacing it atomically).
    static Result Export(const std::string& dataDir, const std::string& file);
    // Replaces the save of `dataDir` by the one in `file`; a file that fails any check changes
    // nothing.
    static Result Import(const std::string& dataDir, const std::string& file);
    // Checks `file` as Import would, without touching any data folder.
    static Result Check(const std::string& file);

    // CRC-32 (the polynomial of zip and PNG) of `bytes`.
    static uint32_t Checksum(std::string_view bytes);
};

}  // namespace qm
