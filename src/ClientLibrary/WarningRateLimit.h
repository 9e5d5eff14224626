#pragma once
// At most one line of a kind a second for what the receive path drops: a peer that floods us
// with frames we refuse would otherwise write a line for each (900 in 17 s) and push every line
// that matters out of the log. The line written after a held-back spell counts what was held back.
// Thread-safe (the strand writes, a test may read).
#include <fmt/format.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

class WarningRateLimit {
public:
    using Clock = net::MonotonicClock::Clock;
    using ClockSource = std::function<Clock::time_point()>;

    explicit WarningRateLimit(ClockSource now = &net::MonotonicClock::Now);

    // Tests step time by hand.
    void SetClock(ClockSource now);

    // Whether a line of `kind` is written now: the number of its kind held back since the last
    // one written, or nothing while its second is not over.
    std::optional<int> Admit(std::string_view kind);

    template <typename... Args>
    void Warn(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) {
        if (const std::optional<int> heldBack = Admit(kind))
            Debug::LogWarning(WithHeldBack(fmt::format(format, std::forward<Args>(args)...), *heldBack));
    }
    template <typename... Args>
    void Error(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) {
        if (const std::optional<int> heldBack = Admit(kind))
            Debug::LogError(WithHeldBack(fmt::format(format, std::forward<Args>(args)...), *heldBack));
    }

private:
    struct Kind {
        Clock::time_point lastWritten;
        int heldBack = 0;
    };

    static std::string WithHeldBack(std::string line, int heldBack);

    ClockSource now_;
    std::mutex mutex_;
    std::map<std::string, Kind, std::less<>> kinds_;
};

}  // namespace longshot
