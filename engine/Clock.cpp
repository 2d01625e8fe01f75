/*
 * Reads the machine's time and zone offset afresh at each call.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace qm {

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks.
    return DateTime(DateTime::kUnixEpochTicks + since * 10, DateTimeKind::Utc);
}

int SystemClock::LocalOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC become minutes: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace qm
