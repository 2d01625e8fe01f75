#include "persistence/SqliteClock.h"

#include <sqlite3.h>

#include "engine/Engine.h"

namespace qm {

namespace {

constexpr const char* kVfsName = "quillmoor-clock";
// Julian day of 1970-01-01 00:00 UTC, in milliseconds.
constexpr sqlite3_int64 kUnixEpochJulianMs = 210866760000000LL;

sqlite3_vfs* gDefault = nullptr;
sqlite3_vfs gClockVfs;

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    if (Engine* engine = Engine::Current()) {
        const int64_t ticks = engine->clock().UtcNow().Ticks() - DateTime::kUnixEpochTicks;
        *out = kUnixEpochJulianMs + ticks / 10'000;
        return SQLITE_OK;
    }
    // No engine (a tool outside the game): the machine's own clock.
    if (gDefault->iVersion >= 2 && gDefault->xCurrentTimeInt64)
        return gDefault->xCurrentTimeInt64(gDefault, out);
    double days = 0;
    const int rc = gDefault->xCurrentTime(gDefault, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

int CurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_int64 ms = 0;
    const int rc = CurrentTimeInt64(vfs, &ms);
    *out = static_cast<double>(ms) / 86400000.0;
    return rc;
}

}  // namespace

const char* SqliteClock::VfsName() {
    if (gDefault) return kVfsName;
    sqlite3_initialize();
    gDefault = sqlite3_vfs_find(nullptr);
    // A copy of the default VFS keeps its file methods and their private data (pAppData);
    // only the name and the two clock entries differ.
    gClockVfs = *gDefault;
    gClockVfs.zName = kVfsName;
    gClockVfs.pNext = nullptr;
    gClockVfs.xCurrentTime = CurrentTime;
    if (gClockVfs.iVersion >= 2) gClockVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&gClockVfs, 0);
    return kVfsName;
}

}  // namespace qm
