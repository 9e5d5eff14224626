#pragma once
// Lets a callback that runs on the network thread call into a component that the main thread may
// destroy: the static Client outlives the scene's objects, and unsubscribing does not stop a call
// already under way. Close() shuts the gate and waits for such a call to end; after it returns no
// call reaches the component. Lock-free, so it adds no lock to the four of the design.
#include <atomic>
#include <thread>

namespace longshot {

class CallbackGate {
public:
    // On the network thread.
    template <class Work>
    void Run(Work&& work) {
        inFlight_.fetch_add(1);
        if (open_.load()) work();
        inFlight_.fetch_sub(1);
    }

    // On the main thread. Both steps are sequentially consistent: a call either sees the gate
    // closed or is counted before Close() starts waiting.
    void Close() {
        open_.store(false);
        while (inFlight_.load() != 0) std::this_thread::yield();
    }

private:
    std::atomic<bool> open_{true};
    std::atomic<int> inFlight_{0};
};

}  // namespace longshot
