/*
 * Keeps, under one mutex, each kind's last admitted time and its count of refusals, from which
 * Admit decides and WithHeldBack words the suffix.
 */
#include "ClientLibrary/WarningRateLimit.h"

#include <chrono>
#include <utility>

namespace longshot {
namespace {

constexpr auto kOneLineEvery = std::chrono::seconds(1);

}  // namespace

WarningRateLimit::WarningRateLimit(ClockSource now) : now_(std::move(now)) {}

void WarningRateLimit::SetClock(ClockSource now) {
    std::lock_guard lock(mutex_);
    now_ = std::move(now);
}

std::optional<int> WarningRateLimit::Admit(std::string_view kind) {
    std::lock_guard lock(mutex_);
    // The clock runs under the lock, so it must not call back into this object.
    const Clock::time_point now = now_();
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) {
        kinds_.emplace(std::string(kind), Kind{now, 0});
        return 0;
    }
    Kind& seen = it->second;
    // A refusal leaves lastWritten alone, so a steady flood still gets through: calls at 0, 0.4
    // and 1.0 s return 0, nothing and 1.
    if (now - seen.lastWritten < kOneLineEvery) {
        ++seen.heldBack;
        return std::nullopt;
    }
    const int heldBack = std::exchange(seen.heldBack, 0);
    seen.lastWritten = now;
    return heldBack;
}

std::string WarningRateLimit::WithHeldBack(std::string line, int heldBack) {
    if (heldBack > 0) line += fmt::format(" ({} more like it held back)", heldBack);
    return line;
}

}  // namespace longshot
