#pragma once
// SQLite's notion of "now" (date(), datetime('now')) normally comes from the machine's clock.
// The game's days must follow the engine's wall clock instead (simulated in tests and headless
// runs), so connections are opened through a VFS that is the platform's default VFS in every
// respect except the current time, which it reads from Engine::Current()->clock().

namespace qm {

class SqliteClock {
public:
    SqliteClock() = delete;

    // Name of the VFS to pass to sqlite3_open_v2. Registers it on first use (main thread).
    static const char* VfsName();
};

}  // namespace qm
