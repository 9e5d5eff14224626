#pragma once
// Waits for something another thread does (a datagram handled, a flag raised), polling.
#include <chrono>
#include <thread>

namespace longshot::test {

template <typename Predicate>
bool Eventually(Predicate&& done, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace longshot::test
