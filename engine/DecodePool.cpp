#include "engine/DecodePool.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Portability.h"

namespace qm {

void DecodeJob::RunIfWaiting() {
    std::function<std::shared_ptr<SDL_Surface>()> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Waiting) return;
        state_ = State::Running;
        work = std::move(work_);
    }
    std::shared_ptr<SDL_Surface> made;
    // Whoever runs it, a failure leaves the picture transparent instead of ending a pool
    // thread (and the process) or leaving a Take waiting for ever.
    try {
        if (work) made = work();
    } catch (const std::exception& e) {
        Log::Error(std::string("Resources: a picture could not be decoded: ") + e.what());
    }
    work = nullptr;  // what it holds goes here, not under the lock
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = std::move(made);
    state_ = State::Done;
    done_.notify_all();
}

std::shared_ptr<SDL_Surface> DecodeJob::Take() {
    RunIfWaiting();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
}

void DecodeJob::Drop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::Waiting) {
        state_ = State::Done;
        work_ = nullptr;
    }
    // Pixels made meanwhile (or later, by a run under way) are freed with the job.
}

DecodePool::DecodePool(int threads) : threadsWanted_(std::max(0, threads)) {}

DecodePool::~DecodePool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int DecodePool::ThreadsHere() {
#if QM_HAVE_THREADS
    // Beside the main thread, which decodes too; a few suffice for the pictures of a frame.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 4);
#else
    return 0;
#endif
}

void DecodePool::Post(std::shared_ptr<DecodeJob> job) {
    if (!job) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (threads_.empty() && threadsWanted_ > 0) {
            // A thread that cannot be started leaves its share to the others; with none at all
            // every job waits for its Take.
            try {
                for (int i = 0; i < threadsWanted_; ++i)
                    threads_.emplace_back(&DecodePool::Work, this);
            } catch (const std::system_error&) {
                if (threads_.empty()) threadsWanted_ = 0;
            }
        }
        if (stopping_ || threadsWanted_ == 0) return;  // the job waits for its Take
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DecodePool::Work() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->RunIfWaiting();
    }
}

}  // namespace qm
