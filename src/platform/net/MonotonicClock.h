#pragma once
// A monotonic clock for measuring round trips. Seconds are counted from the first use in this
// process, so a float keeps sub-millisecond precision for days of uptime.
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
