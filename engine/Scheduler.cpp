/*
 * Runs coroutine sequences and delayed or repeating callbacks against the engine's simulated time.
 * A new sequence runs at once up to its first real wait; after that RunDue resumes those waiting
 * for time, a frame or a condition, and RunEndOfFrame those waiting for the end of the frame. Both
 * first gather what is ready, then sort it, run it and sweep. Stopping or cancelling only sets a
 * flag, because the gathered lists hold plain pointers to the entries; Sweep does the erasing
 * afterwards. Sequences and timers share one sequence counter, which settles the order of items
 * due at the same time.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace qm {

namespace {
// Summed frame times carry rounding errors. Without this margin, a wait due at 1.0 would miss a
// clock reading 0.9999999999 and run a frame late.
constexpr double kTimeEpsilon = 1e-9;

// The sequence that actually waits: the deepest nested sequence that has not ended yet.
detail::RoutineHandle Innermost(detail::RoutineHandle h) {
    // A nested sequence that has ended is not entered, so the result is then its awaiter, which is
    // the one to resume next.
    while (h.promise().wait.kind == detail::WaitKind::Nested && h.promise().nested &&
           !h.promise().nested.done())
        h = h.promise().nested;
    return h;
}
}  // namespace

// One started sequence. ownerKey is only compared, never followed, so entries can be matched to an
// owner without resolving the handle. The two frame marks are separate because a sequence may run
// in RunDue and again at the end of the same frame.
struct Scheduler::RoutineEntry {
    RoutineId id{};
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    Routine routine;
    double due = 0;
    uint64_t seq = 0;
    int64_t lastFrame = -1;
    int64_t lastEndOfFrame = -1;
    bool stopped = false;
    bool running = false;
};

// One delayed call. A negative period means it fires once; a null ownerKey means it was added
// without an owner.
struct Scheduler::TimerEntry {
    TimerId id{};
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    std::function<void()> fn;
    double due = 0;
    double period = -1;
    uint64_t seq = 0;
    int64_t lastFrame = -1;
    bool cancelled = false;
};

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() = default;

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return RoutineId{};
    if (owner.destroyed() || !owner.object().activeInHierarchy()) {
        Log::Warning("StartRoutine on '" + owner.object().path() + "' (" + owner.typeName() +
                     ") refused: the object is inactive or destroyed");
        return RoutineId{};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = RoutineId{nextId_++};
    entry->owner = &owner;
    entry->ownerKey = &owner;
    entry->routine = std::move(routine);
    entry->lastFrame = engine_.time().frameCount;
    // The body may start further sequences and make routines_ reallocate. The entry lives on the
    // heap, so this reference still holds.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    Resume(ref, false);
    return ref.id;
}

void Scheduler::Resume(RoutineEntry& entry, bool endOfFramePhase) {
    const Time& time = engine_.time();
    detail::RoutineHandle top = entry.routine.handle();
    // While this is set, RunDue and RunEndOfFrame pass the entry over and Sweep keeps it, so the
    // coroutine is not destroyed while its body is executing.
    entry.running = true;
    // Run before the first frame (a scene's load), it has not run in frame 0 yet.
    entry.lastFrame = framesStarted_ ? time.frameCount : -1;
    if (endOfFramePhase) entry.lastEndOfFrame = time.frameCount;
    for (;;) {
        detail::RoutineHandle h = Innermost(top);
        h.resume();
        // The body may have stopped its own sequence; its new wait is then not recorded.
        if (entry.stopped) break;
        if (h.done()) {
            if (h == top) break;
            continue;  // a nested sequence ended: its awaiter goes on at once
        }
        const detail::WaitRequest& wait = h.promise().wait;
        if (wait.kind == detail::WaitKind::Nested) continue;  // a nested sequence starts at once
        // A fresh number for each wait puts the sequence behind whatever began waiting earlier
        // with the same due time. Waits without a length are due now: at time 2.0, a wait of 0.5 s
        // gives 2.5 and a next-frame wait gives 2.0.
        entry.seq = nextSeq_++;
        entry.due = time.time + (wait.kind == detail::WaitKind::Seconds ? wait.seconds : 0.0);
        break;
    }
    entry.running = false;
    if (top.done()) {
        entry.stopped = true;
        // An exception that ended the sequence is stored in its promise. It is rethrown here only
        // to read its text, and goes to the engine's error report instead of the caller.
        if (auto error = top.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                engine_.ReportError(entry.owner.get(), "routine", e.what());
            } catch (...) {
                engine_.ReportError(entry.owner.get(), "routine", "unknown exception");
            }
        }
    }
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r->ownerKey == &owner) r->stopped = true;
}

bool Scheduler::IsRoutineRunning(RoutineId id) const {
    // A stopped entry can stay in the list until the next Sweep, so being found is not enough. An
    // unknown id gives false.
    for (auto& r : routines_)
        if (r->id == id) return !r->stopped && !r->routine.done();
    return false;
}

TimerId Scheduler::AddTimer(Component* owner, std::function<void()> fn, double delay,
                            double period) {
    auto t = std::make_unique<TimerEntry>();
    t->id = TimerId{nextId_++};
    t->owner = owner;
    t->ownerKey = owner;
    t->fn = std::move(fn);
    // A negative delay counts as 0. A timer added by a callback during RunDue still waits for the
    // next call, since the ready list is already built.
    t->due = engine_.time().time + std::max(0.0, delay);
    t->period = period;
    t->seq = nextSeq_++;
    TimerId id = t->id;
    timers_.push_back(std::move(t));
    return id;
}

void Scheduler::CancelTimer(TimerId id) {
    for (auto& t : timers_)
        if (t->id == id) t->cancelled = true;
}

void Scheduler::CancelTimersOf(const Component& owner) {
    for (auto& t : timers_)
        if (t->ownerKey == &owner) t->cancelled = true;
}

bool Scheduler::HasTimers(const Component& owner) const {
    for (auto& t : timers_)
        if (t->ownerKey == &owner && !t->cancelled) return true;
    return false;
}

void Scheduler::Sweep() {
    // A sequence can be stopped while its body is on the call stack; it is left for a later sweep.
    std::erase_if(routines_,
                  [](auto& r) { return !r->running && (r->stopped || r->routine.done()); });
    std::erase_if(timers_, [](auto& t) { return t->cancelled; });
}

void Scheduler::Clear() {
    // Unlike stopping and cancelling, this frees the entries at once, running ones included, so it
    // must not be called from a sequence or timer callback.
    routines_.clear();
    timers_.clear();
}

void Scheduler::RunDue() {
    struct Ready {
        double due;
        uint64_t seq;
        RoutineEntry* routine;
        TimerEntry* timer;
    };
    std::vector<Ready> ready;
    const double now = engine_.time().time + kTimeEpsilon;
    const int64_t frame = engine_.time().frameCount;
    // The frame check limits a timer to one run a frame. One that is several periods late catches
    // up by one period each frame.
    for (auto& t : timers_)
        if (!t->cancelled && t->due <= now && t->lastFrame < frame)
            ready.push_back({t->due, t->seq, nullptr, t.get()});
    for (auto& r : routines_) {
        if (r->stopped || r->running || r->routine.done() || r->lastFrame >= frame) continue;
        const detail::WaitRequest& wait = Innermost(r->routine.handle()).promise().wait;
        bool due = false;
        switch (wait.kind) {
            case detail::WaitKind::Seconds:
                due = r->due <= now;
                break;
            case detail::WaitKind::NextFrame:
                due = true;
                break;
            case detail::WaitKind::Until: {
                Component* owner = r->owner.get();
                bool value = false;
                // The condition is tested once per call, while gathering, so it does not see what
                // this frame's ready items are about to change. An empty condition stays false,
                // and a failed call stops the sequence.
                if (!engine_.GuardCall(owner, "WaitUntil",
                                       [&] { value = wait.until && wait.until(); }))
                    r->stopped = true;
                due = value;
                break;
            }
            // End-of-frame waits are left to RunEndOfFrame.
            default:
                break;
        }
        if (due) ready.push_back({r->due, r->seq, r.get(), nullptr});
    }
    // Earliest due first, then the one that was queued first. Items (due 2.0, seq 7), (2.0, 3) and
    // (1.9, 9) run as 9, 3, 7.
    std::sort(ready.begin(), ready.end(), [](const Ready& a, const Ready& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Ready& item : ready) {
        if (TimerEntry* t = item.timer) {
            // An item that ran earlier in this loop may have cancelled this timer or destroyed its
            // owner, so both are checked again.
            if (t->cancelled) continue;
            Component* owner = t->owner.get();
            if (t->ownerKey && (!owner || owner->destroyed())) {
                t->cancelled = true;
                continue;
            }
            t->lastFrame = frame;
            if (t->period >= 0) {
                // The next time counts from the due time, not from now, so lateness does not add
                // up: due 2.0 with period 0.5, run at 2.01, is next due at 2.5. The lower limit
                // keeps a period of 0 moving forward.
                t->due += std::max(t->period, Time::kFixedDeltaTime);
                t->seq = nextSeq_++;
            } else {
                // Set before the call, so HasTimers no longer counts this timer inside its own
                // callback.
                t->cancelled = true;
            }
            auto fn = t->fn;  // the callback may cancel (and so free) its own timer
            engine_.GuardCall(owner, "Invoke", fn);
        } else if (RoutineEntry* r = item.routine) {
            if (!r->stopped) Resume(*r, false);
        }
    }
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    const int64_t frame = engine_.time().frameCount;
    std::vector<RoutineEntry*> ready;
    for (auto& r : routines_) {
        if (r->stopped || r->running || r->routine.done()) continue;
        // A sequence that waits for the end of the frame again while resumed here has to wait for
        // the next frame.
        if (r->lastEndOfFrame >= frame) continue;
        if (Innermost(r->routine.handle()).promise().wait.kind == detail::WaitKind::EndOfFrame)
            ready.push_back(r.get());
    }
    // Due times play no part in this phase; the order is that in which the waits began.
    std::sort(ready.begin(), ready.end(),
              [](RoutineEntry* a, RoutineEntry* b) { return a->seq < b->seq; });
    for (RoutineEntry* r : ready)
        if (!r->stopped) Resume(*r, true);
    Sweep();
}

}  // namespace qm
