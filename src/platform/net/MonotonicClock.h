#pragma once
// A monotonic clock for measuring round trips. Seconds are counted from the first use in this
// process to keep the float small: its step is below a millisecond only for the first 2.3 hours
// (2^13 s), 8 ms after a day. Enough for a ping shown to the player; use Now() to measure finely.
#include <chrono>

namespace longshot::net {

class MonotonicClock {
public:
    using Clock = std::chrono::steady_clock;

    static Clock::time_point Now() { return Clock::now(); }

    // Seconds since the first call in this process.
    static float Seconds() {
        static const Clock::time_point origin = Clock::now();
        return std::chrono::duration<float>(Clock::now() - origin).count();
    }
};

}  // namespace longshot::net
