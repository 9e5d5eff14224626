#pragma once
// The server's clock for everything measured in wall time (daily rewards, stamina). Operators
// and tests move it forward with `admin advance-clock HOURS`; battle timing uses steady time and
// is not affected. Thread-safe.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace longshot::server {

class ServerClock {
public:
    // Seconds since the Unix epoch, moved by every Advance so far.
    std::int64_t NowSeconds() const {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return now.count() + offsetSeconds_.load(std::memory_order_relaxed);
    }
    // The UTC calendar day of NowSeconds, counted from the epoch: daily rewards change with it.
    std::int64_t Day() const { return NowSeconds() / 86400; }

    // Only forward: a clock that ran back would hand out a day's reward twice.
    void Advance(std::chrono::seconds by) {
        if (by.count() > 0) offsetSeconds_.fetch_add(by.count(), std::memory_order_relaxed);
    }
    std::int64_t OffsetSeconds() const { return offsetSeconds_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> offsetSeconds_{0};
};

}  // namespace longshot::server
