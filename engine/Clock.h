#pragma once
// The wall clock. Game code never reads the system clock directly: it asks the engine's Clock,
// which in tests and headless runs is simulated and moves with simulated time.

#include <cmath>
#include <memory>

#include "engine/DateTime.h"

namespace qm {

class Clock {
public:
    virtual ~Clock() = default;
    // Current instant as UTC (kind Utc).
    virtual DateTime UtcNow() const = 0;
    // Offset of local time from UTC, in minutes (east positive).
    virtual int LocalOffsetMinutes() const = 0;
    // Current wall time of the local zone (kind Local).
    DateTime LocalNow() const {
        return UtcNow().AddMinutes(LocalOffsetMinutes()).WithKind(DateTimeKind::Local);
    }
    // Called by the frame loop with the real (unscaled) seconds that passed. The system clock
    // ignores it; the simulated clock moves by it.
    virtual void Tick(double seconds) {}
};

// The machine's own clock and time zone.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    int LocalOffsetMinutes() const override;
};

// A clock that starts at a given instant and moves only when told to.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(DateTime startUtc, int localOffsetMinutes = 0)
        : now_(startUtc.WithKind(DateTimeKind::Utc)), offset_(localOffsetMinutes) {}
    DateTime UtcNow() const override { return now_; }
    int LocalOffsetMinutes() const override { return offset_; }
    void Tick(double seconds) override { Advance(seconds); }
    // Jumps the wall clock (a negative value sets it back).
    void Advance(double seconds) {
        // A frame of 1/60 s is not a whole number of ticks: carry the rest to the next call,
        // or a simulated day of frames would end a fifth of a second late.
        const double ticks = seconds * static_cast<double>(DateTime::kTicksPerSecond) + carry_;
        const double whole = std::round(ticks);
        carry_ = ticks - whole;
        now_ = now_.AddTicks(static_cast<int64_t>(whole));
    }
    void Set(DateTime utc) {
        now_ = utc.WithKind(DateTimeKind::Utc);
        carry_ = 0;
    }
    void SetLocalOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    DateTime now_;
    int offset_;
    double carry_ = 0;  // ticks not yet added, in (-0.5, 0.5]
};

}  // namespace qm
