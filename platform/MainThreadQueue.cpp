/*
 * Keeps posted work in one list under a mutex and runs it in batches, in the order it was posted.
 */
#include "platform/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace qm {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list lets the work run without the lock, so a piece can call Post
        // without deadlocking.
        batch.swap(pending_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Platform callback failed: ") + e.what());
        } catch (...) {
            Log::Error("Platform callback failed: unknown exception");
        }
    }
    // Pieces that threw are counted too.
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace qm
