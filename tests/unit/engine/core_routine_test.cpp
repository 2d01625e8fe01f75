// Timed sequences, delayed calls and repeating timers at exact frames (60 frames a second).

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// A sequence's id and a timer's id are distinct types: neither converts to the other or from a
// plain integer, so stopping and cancelling take only their own kind of id.
template <class Id>
concept StopsRoutine = requires(Component& c, Id id) {
    c.StopRoutine(id);
};
template <class Id>
concept CancelsTimer = requires(Component& c, Id id) {
    c.CancelInvoke(id);
};
static_assert(!std::is_convertible_v<RoutineId, TimerId>);
static_assert(!std::is_convertible_v<TimerId, RoutineId>);
static_assert(!std::is_convertible_v<uint64_t, RoutineId> &&
              !std::is_convertible_v<uint64_t, TimerId>);
static_assert(StopsRoutine<RoutineId> && !StopsRoutine<TimerId> && !StopsRoutine<uint64_t>);
static_assert(CancelsTimer<TimerId> && !CancelsTimer<RoutineId> && !CancelsTimer<uint64_t>);

class Sequencer final : public Component {
public:
    std::vector<std::string> events;

    void Record(const std::string& what) {
        events.push_back(what + "@" + std::to_string(time().frameCount));
    }
    Routine WaitHalfSecond() {
        Record("begin");
        co_await Wait(0.5);
        Record("after 0.5 s");
        co_await NextFrame();
        Record("next frame");
        co_await EndOfFrame();
        Record("end of frame");
    }
    Routine Forever() {
        for (;;) {
            co_await Wait(0.1);
            Record("tick");
        }
    }
    Routine Inner() {
        Record("inner begin");
        co_await Wait(0.05);
        Record("inner end");
    }
    Routine Outer() {
        Record("outer begin");
        co_await Inner();
        Record("outer end");
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("the yarn tangled");
    }
    Routine FailingInner() {
        co_await Failing();
        Record("never");
    }
    // Waits, then notes `what` in `out` (which may outlive this component).
    Routine WaitThen(double seconds, std::string what, std::vector<std::string>& out) {
        co_await Wait(seconds);
        out.push_back(what + "@" + std::to_string(time().frameCount));
    }
};

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Load([this](Engine& e) { seq = &e.CreateObject("seq").AddComponent<Sequencer>(); });
        Frames(1);  // frame 0 has run
    }
    Sequencer* seq = nullptr;
};

TEST_F(RoutineTest, WaitResumesInTheFirstFrameWhoseTimeReachesIt) {
    // Started in frame 0 (game time 0): 0.5 s later is frame 30 exactly, and the frame after
    // that for NextFrame; EndOfFrame resumes later in that same frame.
    seq->StartRoutine(seq->WaitHalfSecond());
    Frames(40);
    EXPECT_EQ(seq->events, (std::vector<std::string>{"begin@0", "after 0.5 s@30", "next frame@31",
                                                     "end of frame@31"}));
}

// Starts its sequence from Start, which a scene load runs before frame 0.
class StartsAtLoad final : public Component {
public:
    std::vector<int64_t> frames;
    void Start() override {
        StartRoutine(NextFrames());
        Invoke([this] { frames.push_back(100 + time().frameCount); }, 0);
    }
    Routine NextFrames() {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame();
            frames.push_back(time().frameCount);
        }
    }
};

TEST_F(RoutineTest, ASequenceStartedDuringTheLoadResumesInFrameZero) {
    StartsAtLoad* c = nullptr;
    engine.reset();  // the fixture's engine has run frame 0 already
    engine = MakeEngine();
    engine->RegisterScene(
        2, "two", [&](Engine& e) { c = &e.CreateObject("c").AddComponent<StartsAtLoad>(); });
    engine->LoadSceneNow(2);
    Frames(3);
    // The sequence and the delayed call (100 + frame) both go on in frame 0, the first frame.
    EXPECT_EQ(c->frames, (std::vector<int64_t>{0, 100, 1}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndFirst) {
    seq->StartRoutine(seq->Outer());
    Frames(10);
    EXPECT_EQ(seq->events, (std::vector<std::string>{"outer begin@0", "inner begin@0",
                                                     "inner end@3", "outer end@3"}));
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationDestroyAndRequest) {
    RoutineId id = seq->StartRoutine(seq->Forever());
    Frames(13);  // frames 1..13: ticks at 6 and 12
    EXPECT_EQ(seq->events.size(), 2u);
    seq->object().SetActive(false);
    EXPECT_FALSE(seq->IsRoutineRunning(id));
    seq->object().SetActive(true);
    Frames(30);
    EXPECT_EQ(seq->events.size(), 2u) << "a deactivated object's sequences do not come back";

    id = seq->StartRoutine(seq->Forever());
    Frames(7);
    EXPECT_EQ(seq->events.size(), 3u);
    seq->StopRoutine(id);
    Frames(30);
    EXPECT_EQ(seq->events.size(), 3u);

    seq->StartRoutine(seq->Forever());
    engine->Destroy(&seq->object());
    Frames(30);  // would crash or record if the frame outlived its component
    EXPECT_EQ(engine->Find("seq"), nullptr);
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedWithItsOwner) {
    LogCapture log;
    seq->StartRoutine(seq->FailingInner());
    Frames(3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "the yarn tangled [seq, Sequencer.routine]"));
    EXPECT_EQ(seq->events, std::vector<std::string>{});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    seq->object().SetActive(false);
    LogCapture log;
    EXPECT_EQ(seq->StartRoutine(seq->Forever()), RoutineId{});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, RepeatingTimerFiresFirstAfterOneSecondThenEveryFive) {
    std::vector<int64_t> frames;
    seq->InvokeRepeating([&] { frames.push_back(seq->time().frameCount); }, 1.0, 5.0);
    Frames(60 * 12);
    // Added at time 0 (after frame 0): due at 1, 6 and 11 s, i.e. frames 60, 360, 660.
    EXPECT_EQ(frames, (std::vector<int64_t>{60, 360, 660}));
    seq->CancelInvoke();
    Frames(60 * 6);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceInDueOrderAndKeepRunningWhileInactive) {
    std::vector<std::string> calls;
    seq->Invoke([&] { calls.push_back("late"); }, 0.2);
    seq->Invoke([&] { calls.push_back("early"); }, 0.1);
    seq->object().SetActive(false);
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    seq->Invoke([&] { calls.push_back("never"); }, 0.1);
    engine->Destroy(&seq->object());
    Frames(30);
    EXPECT_EQ(calls.size(), 2u);
}

// Every wait below ends between 0.1 s (frame 6) and 0.1167 s (frame 7), so all of it is due in
// frame 7 and runs there by due time, then by the order in which it started waiting, whether
// it is a delayed call or a sequence.
TEST_F(RoutineTest, TimersAndSequencesDueInOneFrameRunInTheOrderTheyBecameDue) {
    std::vector<std::string> calls;
    seq->Invoke([&] { calls.push_back("timer 0.11@" + std::to_string(seq->time().frameCount)); },
                0.11);
    seq->StartRoutine(seq->WaitThen(0.105, "sequence 0.105", calls));
    seq->Invoke([&] { calls.push_back("timer 0.101@" + std::to_string(seq->time().frameCount)); },
                0.101);
    seq->StartRoutine(seq->WaitThen(0.11, "sequence 0.11", calls));
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"timer 0.101@7", "sequence 0.105@7", "timer 0.11@7",
                                               "sequence 0.11@7"}));
}

TEST_F(RoutineTest, ACallbackStopsWhatIsDueAfterItInTheSameFrame) {
    std::vector<std::string> calls;
    Sequencer* other = &engine->CreateObject("other").AddComponent<Sequencer>();
    TimerId cancelled = seq->Invoke([&] { calls.push_back("cancelled timer"); }, 0.11);
    RoutineId stopped = seq->StartRoutine(seq->WaitThen(0.105, "stopped sequence", calls));
    other->Invoke([&] { calls.push_back("timer of a destroyed object"); }, 0.108);
    other->StartRoutine(other->WaitThen(0.109, "sequence of a destroyed object", calls));
    TimerId repeating{};
    repeating = seq->InvokeRepeating(
        [&] {
            calls.push_back("repeating, cancels itself");
            seq->CancelInvoke(repeating);
        },
        0.102, 0.001);
    // Due first in frame 7; everything else above is due later in that frame.
    seq->Invoke(
        [&] {
            calls.push_back("first");
            seq->CancelInvoke(cancelled);
            seq->StopRoutine(stopped);
            engine->Destroy(&other->object());
        },
        0.101);
    Frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "repeating, cancels itself"}));
    EXPECT_FALSE(seq->IsRoutineRunning(stopped));
    EXPECT_FALSE(seq->IsInvoking());
    EXPECT_EQ(engine->Find("other"), nullptr);
}

TEST_F(RoutineTest, TimeScaleSlowsWaitsButNotTheWallClock) {
    engine->setTimeScale(0.5);
    DateTime before = engine->clock().UtcNow();
    seq->StartRoutine(seq->Inner());  // waits 0.05 s of game time
    Frames(5);
    EXPECT_EQ(seq->events.size(), 1u);
    Frames(2);
    EXPECT_EQ(seq->events.size(), 2u);
    EXPECT_NEAR(engine->clock().UtcNow().SecondsSince(before), 7.0 / 60.0, 1e-6);
}

}  // namespace
}  // namespace qm
