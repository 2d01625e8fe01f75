#pragma once
// Pictures decoded ahead of the frame that draws them: a decode waiting in a job that a few
// threads of the pool, or whoever needs the pixels first, run once. A frame that reaches a
// picture nobody has begun decodes it itself rather than wait behind others in the queue.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace qm {

class DecodeJob {
public:
    explicit DecodeJob(std::function<std::shared_ptr<SDL_Surface>()> work)
        : work_(std::move(work)) {}
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // Runs the work here unless it has begun (here or elsewhere) or was dropped.
    void RunIfWaiting();
    // The pixels: the work runs here when nobody has begun it, otherwise this waits for it.
    // Once (then nothing).
    std::shared_ptr<SDL_Surface> Take();
    // Nobody will take the pixels: work not begun never runs, and pixels made go with the job.
    void Drop();

private:
    enum class State { Waiting, Running, Done };
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    std::function<std::shared_ptr<SDL_Surface>()> work_;
    std::shared_ptr<SDL_Surface> result_;
};

class DecodePool {
public:
    // Up to `threads` threads, started with the first job.
    explicit DecodePool(int threads);
    // Lets the jobs under way finish and joins the threads; jobs not begun stay with whoever
    // holds them (Take runs them there).
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Jobs run in the order given.
    void Post(std::shared_ptr<DecodeJob> job);
    // The number of threads a pool of pictures decoded ahead uses on this machine (0: none).
    static int ThreadsHere();

private:
    void Work();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    int threadsWanted_;
    std::vector<std::thread> threads_;
};

}  // namespace qm
