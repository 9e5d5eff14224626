#include "platform/net/RepeatingTimer.h"

#include <atomic>

#include <asio/bind_executor.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

namespace longshot::net {

struct RepeatingTimer::State : std::enable_shared_from_this<RepeatingTimer::State> {
    State(asio::any_io_executor ex, std::chrono::nanoseconds p, Handler h)
        : executor(ex), timer(ex), period(p), handler(std::move(h)) {}

    asio::any_io_executor executor;
    asio::steady_timer timer;  // touched only on `executor`
    std::chrono::nanoseconds period;
    Handler handler;
    std::atomic<bool> stopped{false};
    std::atomic<long> skipped{0};
    std::recursive_mutex running;  // held while the handler runs; Stop waits on it
    asio::steady_timer::time_point deadline;

    void Arm() {
        timer.expires_at(deadline);
        timer.async_wait(asio::bind_executor(
            executor, [self = shared_from_this()](const std::error_code& ec) { self->Fire(ec); }));
    }

    void Fire(const std::error_code& ec) {
        if (ec || stopped.load(std::memory_order_acquire)) return;
        deadline += period;
        const auto now = asio::steady_timer::clock_type::now();
        if (now >= deadline) {
            // Late by a whole period or more: keep to the grid, skip what was missed.
            const auto behind = (now - deadline) / period + 1;
            deadline += behind * period;
            skipped.fetch_add(static_cast<long>(behind), std::memory_order_relaxed);
        }
        Arm();
        std::lock_guard lock(running);
        if (stopped.load(std::memory_order_acquire)) return;
        try {
            handler();
        } catch (...) {
            // A tick that fails must not end the timer or reach the worker thread.
        }
    }
};

RepeatingTimer::RepeatingTimer(asio::any_io_executor executor) : executor_(std::move(executor)) {}

RepeatingTimer::~RepeatingTimer() { Stop(); }

void RepeatingTimer::Start(std::chrono::nanoseconds period, Handler handler) {
    Stop();
    if (period <= std::chrono::nanoseconds::zero()) period = std::chrono::milliseconds(1);
    auto state = std::make_shared<State>(executor_, period, std::move(handler));
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    const auto first = asio::steady_timer::clock_type::now() + period;
    asio::post(executor_, [state, first] {
        if (state->stopped.load(std::memory_order_acquire)) return;
        state->deadline = first;
        state->Arm();
    });
}

void RepeatingTimer::Stop() {
    std::shared_ptr<State> state;
    {
        std::lock_guard lock(mutex_);
        state.swap(state_);
        if (state) skippedBefore_ += state->skipped.load(std::memory_order_relaxed);
    }
    if (!state) return;
    state->stopped.store(true, std::memory_order_release);
    asio::post(executor_, [state] { state->timer.cancel(); });
    // Wait for a run in progress on another thread; from inside the handler this re-enters.
    std::lock_guard wait(state->running);
}

bool RepeatingTimer::running() const {
    std::lock_guard lock(mutex_);
    return state_ != nullptr;
}

long RepeatingTimer::skippedPeriods() const {
    std::lock_guard lock(mutex_);
    return skippedBefore_ + (state_ ? state_->skipped.load(std::memory_order_relaxed) : 0);
}

}  // namespace longshot::net
