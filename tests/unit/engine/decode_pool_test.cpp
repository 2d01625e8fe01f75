// Pictures decoded ahead: a job runs once, on a pool thread or on whoever takes its pixels
// first; a job nobody will take never runs and lets go of what it made; a pool that goes lets
// its running job finish and leaves the others to their takers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Bitmap.h"
#include "engine/DecodePool.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// A gate a decode waits at until the test opens it (or two seconds pass, which the test sees:
// a wait that would otherwise hang for ever fails instead).
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        return changed_.wait_for(lock, 2s, [this] { return open_; });
    }
    // Until a decode waits at the gate.
    bool AwaitEntered() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, 2s, [this] { return entered_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false, entered_ = false;
};

// A surface the test holds a reference of its own to (SDL counts them): once everything else
// let go of it, its count is 1 again; a leak leaves it higher.
SDL_Surface* Counted(Uint32 colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, colour);
    ++s->refcount;
    return s;
}

// What a decode did: how often it ran, on which thread, whether its gate timed out, and the
// pixels it made.
struct Runs {
    std::atomic<int> count{0};
    std::thread::id on;
    std::atomic<bool> timedOut{false};
    SDL_Surface* made = nullptr;
    // Whether every holder but the test let go of the pixels made (none made: true); then
    // lets go of them too.
    bool AllLetGo() {
        if (!made) return true;
        const bool alone = made->refcount == 1;
        SDL_FreeSurface(made);
        made = nullptr;
        return alone;
    }
};

std::function<std::shared_ptr<SDL_Surface>()> Work(Runs& runs, Uint32 colour,
                                                   Gate* gate = nullptr) {
    return [&runs, colour, gate] {
        if (gate && !gate->Pass()) runs.timedOut = true;
        runs.on = std::this_thread::get_id();
        ++runs.count;
        runs.made = Counted(colour);
        return Bitmap::Own(runs.made);
    };
}

TEST(DecodePoolTest, TakeRunsAJobNobodyBeganOnTheCallerAndWaitsForOneUnderWay) {
    // One pool thread, held up by a first job: the second waits in the queue.
    Gate gate;
    Runs first, second;
    {
        DecodePool pool(1);
        auto held = std::make_shared<DecodeJob>(Work(first, 0xFF112233u, &gate));
        auto queued = std::make_shared<DecodeJob>(Work(second, 0xFF445566u));
        pool.Post(held);
        pool.Post(queued);
        ASSERT_TRUE(gate.AwaitEntered());
        // The frame needs the queued picture: it decodes it itself instead of waiting.
        std::shared_ptr<SDL_Surface> got = queued->Take();
        EXPECT_EQ(got.get(), second.made);
        EXPECT_EQ(second.count, 1);
        EXPECT_EQ(second.on, std::this_thread::get_id());
        got.reset();
        // The one under way is waited for, not run again here.
        auto taking = std::async(std::launch::async, [&held] { return held->Take(); });
        EXPECT_EQ(taking.wait_for(50ms), std::future_status::timeout);
        gate.Open();
        got = taking.get();
        EXPECT_EQ(got.get(), first.made);
        EXPECT_NE(first.on, std::this_thread::get_id());
        got.reset();
        EXPECT_EQ(held->Take(), nullptr);  // once
    }  // the pool thread reaches the queued job later and does not run it again
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_FALSE(first.timedOut);
    EXPECT_TRUE(first.AllLetGo());
    EXPECT_TRUE(second.AllLetGo());
}

TEST(DecodePoolTest, AJobNobodyWillTakeNeverRunsOrLetsGoOfWhatItMade) {
    enum class When { BeforeItRuns, WhileItRuns, AfterItRan };
    for (const When when : {When::BeforeItRuns, When::WhileItRuns, When::AfterItRan}) {
        SCOPED_TRACE(static_cast<int>(when));
        Gate gate;
        Runs runs;
        auto held = std::make_shared<int>(0);  // something the decode holds until it is gone
        const std::weak_ptr<int> heldByWork = held;
        {
            DecodePool pool(1);
            auto work = Work(runs, 0xFF778899u, when == When::WhileItRuns ? &gate : nullptr);
            auto job =
                std::make_shared<DecodeJob>([work, held = std::move(held)] { return work(); });
            if (when != When::BeforeItRuns) pool.Post(job);
            if (when == When::WhileItRuns) {
                ASSERT_TRUE(gate.AwaitEntered());
            }
            if (when == When::AfterItRan) job->RunIfWaiting();
            job->Drop();  // returns at once, even with the decode under way
            if (when == When::BeforeItRuns) {
                EXPECT_TRUE(heldByWork.expired());  // the decode itself is gone
                job->RunIfWaiting();
                EXPECT_EQ(job->Take(), nullptr);
            }
            gate.Open();
        }  // the pool, and with it the last holder of the job
        EXPECT_EQ(runs.count, when == When::BeforeItRuns ? 0 : 1);
        EXPECT_FALSE(runs.timedOut);
        EXPECT_TRUE(heldByWork.expired());
        EXPECT_TRUE(runs.AllLetGo());
    }
}

TEST(DecodePoolTest, APoolThatGoesFinishesTheJobUnderWayAndLeavesTheRestToTheirTakers) {
    Gate gate;
    Runs first, second;
    auto held = std::make_shared<DecodeJob>(Work(first, 0xFF112233u, &gate));
    auto queued = std::make_shared<DecodeJob>(Work(second, 0xFF445566u));
    auto pool = std::make_unique<DecodePool>(1);
    pool->Post(held);
    pool->Post(queued);
    ASSERT_TRUE(gate.AwaitEntered());
    auto going = std::async(std::launch::async, [&pool] { pool.reset(); });
    EXPECT_EQ(going.wait_for(50ms), std::future_status::timeout);  // waits for the running job
    gate.Open();
    going.get();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 0);
    EXPECT_EQ(held->Take().get(), first.made);
    std::shared_ptr<SDL_Surface> got = queued->Take();  // run here, by its taker
    ASSERT_TRUE(got);
    EXPECT_EQ(got.get(), second.made);
    EXPECT_EQ(second.on, std::this_thread::get_id());
    got.reset();
    held.reset();
    queued.reset();
    EXPECT_FALSE(first.timedOut);
    EXPECT_TRUE(first.AllLetGo());
    EXPECT_TRUE(second.AllLetGo());
}

// A bitmap that goes while its pool decodes it does not wait for the decode, and the pixels
// made for it are freed when the decode ends; one drawn takes the pool's pixels.
TEST(DecodePoolTest, ABitmapDecodedInItsPoolIsDrawnOrDroppedWithoutWaitingOrLeaking) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        Gate gate;
        Runs runs;
        auto pool = std::make_shared<DecodePool>(1);
        auto bitmap = Bitmap::Deferred(4, 2, Work(runs, 0xFF112233u, &gate), {}, pool);
        bitmap->StartDecoding();
        ASSERT_TRUE(gate.AwaitEntered());
        if (drawn) {
            gate.Open();
            SDL_Surface* pixels = bitmap->surface();
            EXPECT_EQ(pixels, runs.made);
            EXPECT_EQ(static_cast<const Uint32*>(pixels->pixels)[7], 0xFF112233u);
        }
        bitmap.reset();  // with the decode held at the gate when not drawn
        gate.Open();
        pool.reset();
        EXPECT_EQ(runs.count, 1);
        EXPECT_NE(runs.on, std::this_thread::get_id());
        EXPECT_FALSE(runs.timedOut);
        EXPECT_TRUE(runs.AllLetGo());
    }
}

}  // namespace
}  // namespace qm
