#pragma once
// Hands work from any thread to the main thread. A platform service whose callbacks arrive on
// a thread of its own posts them here; the owner drains the queue once a frame on the main
// thread, where the game may touch scene objects and start timed sequences.

#include <functional>
#include <mutex>
#include <vector>

namespace qm {

class MainThreadQueue {
public:
    // Any thread. `work` runs at the next Drain, after everything posted before it.
    void Post(std::function<void()> work);
    // Main thread. Runs what was posted before the call, in order; work posted while draining
    // waits for the next Drain. An exception from one piece is logged and the rest still run.
    // Returns how many ran.
    int Drain();
    // Any thread.
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace qm
