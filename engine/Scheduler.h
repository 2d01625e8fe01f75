#pragma once
// The scheduler: timed sequences (Routine.h), delayed calls and repeating timers. The engine
// owns one and drives it from its frame loop; components reach it only through their own calls
// (Component::StartRoutine, Invoke, InvokeRepeating and the rest), so Component is its only
// client.
//
// What is due runs after all Update calls of the frame (RunDue), in the order it became due:
// by due time, then by the order in which it started waiting. Nothing runs twice in one frame.
// Sequences waiting for EndOfFrame resume after the frame was drawn (RunEndOfFrame). Stopped
// sequences and cancelled timers are only marked; Sweep frees them once nothing runs them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace qm {

class Component;
class Engine;

// Names one timed sequence; the empty id (RoutineId{}) names none. Distinct from TimerId and
// from plain integers, so one kind of id can never stop the other kind of thing.
enum class RoutineId : uint64_t {};
// Names one delayed call or repeating timer; the empty id (TimerId{}) names none.
enum class TimerId : uint64_t {};

class Scheduler {
public:
    explicit Scheduler(Engine& engine);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait. Refused (with a warning, the empty id)
    // when the owner is destroyed or its object inactive.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    bool IsRoutineRunning(RoutineId id) const;

    // A call after `delay` seconds of game time, then every `period` seconds when period >= 0
    // (never more often than once a fixed step). A null owner is the engine's own timer.
    TimerId AddTimer(Component* owner, std::function<void()> fn, double delay, double period);
    void CancelTimer(TimerId id);
    void CancelTimersOf(const Component& owner);
    bool HasTimers(const Component& owner) const;

    // --- driven by the engine's frame loop ---
    // The first frame has begun: a sequence started from now on has run in the current frame.
    void FramesStarted() { framesStarted_ = true; }
    void RunDue();
    void RunEndOfFrame();
    // Frees stopped sequences and cancelled timers.
    void Sweep();
    // Frees everything (the engine is going).
    void Clear();

private:
    struct RoutineEntry;
    struct TimerEntry;

    void Resume(RoutineEntry& entry, bool endOfFramePhase);

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    bool framesStarted_ = false;
};

}  // namespace qm
